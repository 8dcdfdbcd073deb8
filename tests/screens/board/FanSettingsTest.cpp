/*
 * Checks how fan profiles travel between the stored settings, the fan records and the controller's
 * registers. `LoadFanSettings` builds the records from the cached variable, and `ApplyFanProfile`
 * writes a choice to the registers and back to the settings, so a second load shows what was
 * really kept. Every test loads before it applies or looks at records, and changes to the stored
 * settings must come before the load that is to see them. Duties run from 0 to 255.
 */
#include "board/sensors/Fans.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/BoardInformation.h"
#include "platform/services/FanController.h"
#include "screens/fans/FanSettings.h"
#include "tests/screens/board/BoardFixture.h"

namespace {

using enum FAN_PROFILE;
using enum FAN_CONTROL_TYPE;

class Fans : public BoardFixture {
 protected:
  // The reference points into the cached variable itself, so a test can write through it to
  // prepare the next load.
  static FAN_SETTINGS& Settings(FAN_HEADER Fan) { return FindCachedVariable<AIRVANE_DATA>()->Fans[Fan]; }

  // Stop, start and top temperature, start duty, slope; middle temperature and added slope.
  static Host::Bytes Registers(FAN_HEADER Fan) {
    Host::Bytes Values;
    const auto Read = [&](UINT8 Bank, UINT8 Register) {
      // Each read fills the byte just added before the next one is appended, as growth may move
      // the earlier bytes.
      Locate<FAN_REGISTER_PROTOCOL>()->Read(Bank, Register, &Values.emplace_back());
    };
    for (UINT8 Offset = 0; Offset < 5; ++Offset) Read(0, 0x60 + 8 * Fan + Offset);
    for (UINT8 Offset = 0; Offset < 2; ++Offset) Read(2, 0x10 + 16 * Fan + Offset);
    return Values;
  }
};

// The outer points are fixed at 0 degrees with duty 153 and 75 degrees with duty 255; only the
// three inner points vary.
constexpr FAN_CURVE Through(UINT32 T1, UINT32 D1, UINT32 T2, UINT32 D2, UINT32 T3, UINT32 D3) {
  return {{0, T1, T2, T3, 75}, {153, D1, D2, D3, 255}};
}

TEST_F(Fans, EachProfileReachesTheRegisters) {
  ASSERT_TRUE(LoadFanSettings());
  struct Case {
    const char* Name;
    FAN_PROFILE Profile;
    FAN_CONTROL_TYPE Type;
    FAN_CURVE Curve;
    bool FanOff;
    Host::Bytes Expected;
  };
  // Slopes are in eighths of a duty step per degree. In "steepening", 160 to 180 over 20 degrees
  // is 1, stored as 8; 180 to 255 over 10 degrees is 7.5, or 60, so 52 is added with bit 7 set.
  // The added slope cannot be negative, so "flattening" runs straight from 100 to 220 over 40
  // degrees, which is 24. Vertical or too steep parts stop at 0x7F. A first byte of 0x80 means no
  // stop temperature. "full speed" expects the same temperatures as the case before it.
  const Case Cases[] = {
      {"two segments", Standard, Dc, {}, false, {0x80, 20, 70, 128, 12, 45, 0x80 | 16}},
      {"one segment", Silent, Pwm, {}, true, {0x80, 40, 75, 64, 43, 45, 0}},
      {"the turbo curve", Turbo, Pwm, {}, false, {0x80, 20, 55, 64, 43, 45, 0}},
      {"steepening", Manual, Pwm, Through(30, 160, 50, 180, 60, 255), true, {30, 30, 60, 160, 8, 50, 0x80 | 52}},
      {"no stop on DC", Manual, Dc, Through(30, 160, 50, 180, 60, 255), true, {0x80, 30, 60, 160, 8, 50, 0x80 | 52}},
      {"flattening", Manual, Dc, Through(20, 100, 30, 200, 60, 220), false, {0x80, 20, 60, 100, 24, 30, 0x80}},
      {"a step", Manual, Dc, Through(20, 100, 60, 100, 60, 255), false, {0x80, 20, 60, 100, 0, 60, 0xFF}},
      {"too steep", Manual, Dc, Through(20, 60, 50, 60, 55, 225), false, {0x80, 20, 55, 60, 0, 50, 0xFF}},
      {"full speed", FullSpeed, Dc, {}, false, {0x80, 20, 55, 255, 0, 50, 0}},
  };
  // Kept to show that writing one header leaves the registers of the next one alone.
  const Host::Bytes Neighbour = Registers(FAN_CHASSIS_1);
  for (const Case& Each : Cases) {
    SelectFanControlType(FAN_CHASSIS_2, Each.Type);
    ApplyFanProfile(FAN_CHASSIS_2, Each.Profile, Each.Curve, Each.Type, Each.FanOff);
    EXPECT_EQ(Registers(FAN_CHASSIS_2), Each.Expected) << Each.Name;
    EXPECT_EQ(MmioRead32(0xFEC30000), Each.Type == Pwm ? 1u << 4 : 0) << Each.Name;
  }
  EXPECT_EQ(Registers(FAN_CHASSIS_1), Neighbour);
  // 127 over 20 degrees is 50.8 eighths, which is cut to 50.
  EXPECT_EQ(EncodeSlope(255 - 128, 60 - 40), 0x32);
}

TEST_F(Fans, AnAppliedProfileComesBackFromTheSettingsAndDrivesTheFan) {
  ASSERT_TRUE(LoadFanSettings());
  const UINT32 Before = Board::FanRpm(FAN_CHASSIS_1, 40);
  ApplyFanProfile(FAN_CHASSIS_1, Manual, Through(35, 204, 50, 230, 80, 255), Pwm, true);
  EXPECT_GT(Board::FanRpm(FAN_CHASSIS_1, 40), Before);
  // With the fan allowed to stop, one degree below the curve's first point at 35 it stands still.
  EXPECT_EQ(Board::FanRpm(FAN_CHASSIS_1, 34), 0u);

  ASSERT_TRUE(LoadFanSettings());
  const FanRecord& Record = Locate<FAN_RECORD_PROTOCOL>()->Fans[FAN_CHASSIS_1];
  // The upper point was applied at 80 degrees but comes back at 75, the end of the curve.
  EXPECT_EQ(Record.Manual, Through(35, 204, 50, 230, 75, 255));
  EXPECT_TRUE(Record.Profile == Manual && Record.ControlType == Pwm && Record.FanOff);
  // The second load must reuse the installed record protocol, not add another. `Record` therefore
  // stays valid and shows later loads too.
  EXPECT_EQ(HandlesWith(FAN_RECORD_PROTOCOL::Guid).Size(), 1u);

  ApplyFanProfile(FAN_CHASSIS_1, FullSpeed, {}, Pwm, false);
  ASSERT_TRUE(LoadFanSettings());
  EXPECT_EQ(Record.Profile, FullSpeed);

  // The DC curve, at 30 and 50 degrees, shares the upper point.
  ApplyFanProfile(FAN_CHASSIS_1, Manual, Through(20, 153, 30, 204, 45, 255), Pwm, false);
  EXPECT_EQ(+Settings(FAN_CHASSIS_1).MiddleTemperature[FAN_DRIVE_DC], 40);
}

TEST_F(Fans, StoredValuesOutOfRangeAreMadeSafe) {
  Settings(FAN_CPU).Profile = static_cast<FAN_PROFILE>(200);
  Settings(FAN_CPU).UpperDuty = 250;
  ASSERT_TRUE(LoadFanSettings());
  EXPECT_EQ(gFanRecords[FAN_CPU].Profile, Standard);
  EXPECT_EQ(gFanRecords[FAN_CPU].Manual.Duty[3], 255u);

  // The three inner temperatures keep 5 degrees between them. Zeros are pushed up from the minimum
  // to 20, 25 and 30; three times 74 is pulled down to 64, 69 and 74. The last point is held at
  // 75. The pairs are copied because the clamp works in place.
  for (auto [Curve, Clamped] : {std::pair<FAN_CURVE, FAN_CURVE>{{{0, 0, 0, 0, 75}}, {{20, 20, 25, 30, 75}}},
                                {{{0, 60, 70, 75, 90}}, {{20, 60, 70, 75, 75}}},
                                {{{20, 74, 74, 74, 75}}, {{20, 64, 69, 74, 75}}}}) {
    ClampManualCurve(Curve, 20);
    EXPECT_EQ(Curve, Clamped);
  }
}

TEST_F(Fans, TheProcessorsOffsetLowersOnlyItsOwnFansCurves) {
  Locate<PLATFORM_ITEMS_PROTOCOL>()->ReadByte = [](PLATFORM_ITEMS_PROTOCOL*, PLATFORM_ITEM, UINT8* Value) EFIAPI {
    *Value = 10;
    return EFI_SUCCESS;
  };
  Settings(FAN_CHASSIS_1).ControlMode = FAN_CONTROL_MODE::Dc;
  ASSERT_TRUE(LoadFanSettings());
  // The offset of 10 moves only the second and third points, 55 to 45 and 75 to 65. The first
  // point and the 100-degree end stay.
  EXPECT_EQ(gFanRecords[FAN_CPU].Silent, (FAN_CURVE{{35, 45, 65, 100, 100}, {128, 166, 255, 255, 255}}));
  EXPECT_EQ(gFanRecords[FAN_CHASSIS_1].Silent, (FAN_CURVE{{35, 55, 75, 100, 100}, {128, 166, 255, 255, 255}}));
}

TEST_F(Fans, ACalibrationCountsOnlyForTheDriveItWasMadeOn) {
  ASSERT_TRUE(LoadFanSettings());
  EXPECT_EQ(gFanRecords[FAN_CHASSIS_1].MinDuty, 153u);
  RequestFanCalibration();
  // The drive changes after the calibration, so the result no longer applies to this fan and its
  // minimum is 51, while the unchanged fan uses its calibrated 12 percent.
  Settings(FAN_CHASSIS_2).ControlMode = FAN_CONTROL_MODE::Dc;
  ASSERT_TRUE(LoadFanSettings());
  EXPECT_EQ(gFanRecords[FAN_CHASSIS_1].MinDuty, PercentToDuty(12));
  EXPECT_EQ(gFanRecords[FAN_CHASSIS_2].MinDuty, 51u);
}

TEST_F(Fans, WithoutTheControllerTheSettingIsStillWritten) {
  Withdraw<FAN_REGISTER_PROTOCOL>();
  ASSERT_TRUE(LoadFanSettings());
  ApplyFanProfile(FAN_CPU, Turbo, {}, Fixed, false);
  // The type `Fixed` is stored as the Dc control mode.
  EXPECT_TRUE(Settings(FAN_CPU).Profile == Turbo && Settings(FAN_CPU).ControlMode == FAN_CONTROL_MODE::Dc);
}

}  // namespace
