#include "board/sensors/Fans.h"
#include "engine/board/BoardSetup.h"
#include "gui/core/render/Display.h"
#include "platform/services/FanVariables.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/fans/FanPage.h"
#include "tests/host/Isolation.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

FAN_SETTINGS& Settings(FAN_HEADER Fan = FAN_CHASSIS_1) { return FindCachedVariable<AIRVANE_DATA>()->Fans[Fan]; }

// Temperature and duty of the three points.
Bytes ManualCurve(FAN_DRIVE Drive = FAN_DRIVE_PWM) {
  const FAN_SETTINGS& Fan = Settings();
  return {Fan.LowerTemperature[Drive], Fan.LowerDuty[Drive], Fan.MiddleTemperature[Drive],
          Fan.MiddleDuty[Drive],       Fan.UpperTemperature, Fan.UpperDuty};
}

Point OnChart(INT32 Degrees, INT32 Percent) {
  return {ScaleX(335 + Degrees * 495 / 100), ScaleY(500 - Percent * 246 / 100)};
}

void OpenManualCurve() {
  EnterSetup(true);
  Press(SCAN_F6);
  ClickText(u"CHA1 FAN");
  ClickText(u"Manual");
}

void ToggleFanOff() { Click({ScaleX(780), ScaleY(572)}); }

TEST(FanPage, ApplyKeepsWhatWasNotDraggedOnAnyScreen) {
  for (const Resolution Screen : {Resolution{1024, 768}, {1024, 600}, {1920, 1080}}) {
    InChildProcess([&] {
      SetDisplayModes({Screen});
      OpenManualCurve();
      ToggleFanOff();
      ClickText(u"Apply");
      EXPECT_TRUE(Settings().FanOff);
      EXPECT_EQ(ManualCurve(), (Bytes{30, 60, 50, 70, 70, 100}));

      Drag(OnChart(50, 70), OnChart(40, 90));
      ClickText(u"Apply");
      EXPECT_THAT(ManualCurve(), testing::ElementsAre(30, 60, 40, testing::AnyOf(89, 90, 91), 70, 100));
      return true;
    });
  }
}

TEST(FanPage, EditsWaitForApplyAndUndoTakesThemBack) {
  OpenManualCurve();
  const Bytes Before = ManualCurve();
  Drag(OnChart(50, 70), OnChart(40, 90));
  ToggleFanOff();
  EXPECT_EQ(ManualCurve(), Before);
  EXPECT_GT(Board::FanRpm(FAN_CHASSIS_1, 20), 0u);

  ClickText(u"Undo");
  Drag(OnChart(30, 60), OnChart(25, 60));
  ClickText(u"CHA2 FAN");
  ClickText(u"CHA1 FAN");
  ClickText(u"Apply");
  EXPECT_EQ(ManualCurve(), (Bytes{25, 60, 50, 70, 70, 100}));
  EXPECT_FALSE(Settings().FanOff);
}

TEST(FanPage, OnlyAChassisFanOnPwmCanStop) {
  OpenManualCurve();
  ToggleFanOff();
  ClickText(u"Apply");
  EXPECT_EQ(Board::FanRpm(FAN_CHASSIS_1, 20), 0u);

  ClickText(u"DC");
  EXPECT_TRUE(Settings().ControlMode == FAN_CONTROL_MODE::Dc && Settings().Profile == FAN_PROFILE::Manual);
  EXPECT_GT(Board::FanRpm(FAN_CHASSIS_1, 20), 0u);
  EXPECT_FALSE(Shows(u"Fan off"));

  ClickText(u"CPU FAN");
  EXPECT_FALSE(Shows(u"Fan off") || Shows(u"PWM"));
}

TEST(FanPage, ACalibrationLetsThePointsGoLower) {
  OpenManualCurve();
  Drag(OnChart(30, 60), OnChart(20, 5));
  ClickText(u"Apply");
  EXPECT_EQ(Settings().LowerDuty[FAN_DRIVE_PWM], 60);

  ClickText(u"Optimize All");
  Drag(OnChart(20, 60), OnChart(20, 5));
  ClickText(u"Apply");
  EXPECT_EQ(Settings().LowerDuty[FAN_DRIVE_PWM], 12);
  EXPECT_GT(Board::FanRpm(FAN_CHASSIS_1, 10), 0u);
}

TEST(FanPage, TheKeysChooseAFanAndItsProfile) {
  EnterSetup();
  Press(SCAN_F6);
  Press(SCAN_UP);
  Press(u'\r');
  Press(SCAN_RIGHT);
  Press(u'\r');
  EXPECT_EQ(Settings(FAN_CHASSIS_2).Profile, FAN_PROFILE::Silent);
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Hardware Monitor"));
}

TEST(FanPage, ItStaysShutOnABoardWithoutFanSettings) {
  EnterSetup();
  gVariableCache[*FindVariableByName(AIRVANE_CONFIG::Name, AIRVANE_CONFIG::Guid)].Adopt({});
  Press(SCAN_F7);
  Press(SCAN_F6);
  Settle();
  EXPECT_TRUE(IsDashboardShown());
}

}  // namespace
