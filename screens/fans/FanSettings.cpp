/*
 * Turns the board's fan variables into records and writes changes back to the variable cache and
 * the fan controller. LoadFanSettings makes two records per fan, one for each drive, and copies
 * the one in use to gFanRecords, which is also what the protocol publishes. Switching the drive
 * copies the other record; applying a profile updates the settings, the records and the controller
 * together. The load has to come first, because the other operations take their records from it.
 */
#include "screens/fans/FanSettings.h"

#include <algorithm>

#include "engine/FrontEnd.h"
#include "engine/board/BoardSetup.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/FanController.h"
#include "screens/board/Probes.h"

namespace {

constexpr UINT32 MANUAL_MIN_TEMPERATURE = 0, MAX_MANUAL_TEMPERATURE = 75, MANUAL_TEMPERATURE_GAP = 5;
// The points of a curve, left to right: the fan's lowest, the three that the settings keep, and the top.
enum CURVE_POINT : UINT32 { POINT_LOWEST, POINT_LOWER, POINT_MIDDLE, POINT_UPPER, POINT_TOP };
// ManualCurveOf fills a curve by position, so the named points must cover it exactly.
static_assert(POINT_TOP + 1 == FAN_CURVE_POINTS);
// By drive: 51 for DC and 153 for PWM, for a fan without a calibration that fits.
constexpr UINT32 UNCALIBRATED_MIN_DUTY[FAN_DRIVE_COUNT] = {51, 153};
constexpr FAN_CALIBRATED CALIBRATED_FOR[FAN_DRIVE_COUNT] = {FAN_CALIBRATED::AsDc, FAN_CALIBRATED::AsPwm};
// A flat line: full duty from 0 degrees on.
constexpr FAN_CURVE FULL_SPEED_CURVE{{0, 100, 100, 100, 100}, {FULL_DUTY, FULL_DUTY, FULL_DUTY, FULL_DUTY, FULL_DUTY}};

// Both drives are kept, so a switch needs no new reading of the variables.
FanRecord FanSourceRecords[FAN_COUNT][FAN_DRIVE_COUNT];
// Has static storage because the installed protocol points to it and gFanRecords refers to its
// array.
FAN_RECORD_PROTOCOL gPublished;
EFI_HANDLE gPublishedHandle;

template <class T>
std::optional<T> ReadVariable() {
  return ReadNvramValue<T>(T::Name, T::Guid);
}

FAN_DRIVE DriveOf(FAN_CONTROL_TYPE Type) { return Type == FAN_CONTROL_TYPE::Pwm ? FAN_DRIVE_PWM : FAN_DRIVE_DC; }

FAN_DRIVE DriveInUse(FAN_HEADER Fan, FAN_CONTROL_MODE Mode) {
  // Modes above Auto settle the drive themselves. For the others the features of the header
  // decide, and without that variable the fan counts as DC.
  if (Mode > FAN_CONTROL_MODE::Auto) return Mode == FAN_CONTROL_MODE::Pwm ? FAN_DRIVE_PWM : FAN_DRIVE_DC;
  const auto Features = ReadVariable<FAN_HEADER_FEATURES>();
  return Features && Features->HasPwm(Fan) ? FAN_DRIVE_PWM : FAN_DRIVE_DC;
}

FAN_PROFILE ProfileOf(const FAN_SETTINGS& Settings) {
  // Full speed is stored as a disabled control mode, not as a profile, so this test comes before
  // the stored profile is looked at.
  if (Settings.ControlMode == FAN_CONTROL_MODE::Disabled) return FAN_PROFILE::FullSpeed;
  // A stored value beyond the known profiles falls back to Standard.
  return Settings.Profile > FAN_PROFILE::FullSpeed ? FAN_PROFILE::Standard : Settings.Profile;
}

// A stored percentage above 100, such as 120, becomes full duty.
UINT32 StoredDuty(UINT8 Percent) { return std::min(PercentToDuty(Percent), FULL_DUTY); }

UINT32 MinDutyOf(FAN_HEADER Fan, FAN_DRIVE Drive) {
  const auto Flags = ReadVariable<FAN_CALIBRATION_FLAGS>();
  const auto Data = ReadVariable<FAN_CALIBRATION_DATA>();
  // A calibration counts only for the drive it was made on: a fan calibrated as PWM still gets 51
  // on DC.
  const bool IsCalibrated = Flags && Data && Flags->Fans[Fan] == CALIBRATED_FOR[Drive];
  return IsCalibrated ? StoredDuty(Data->LowestPercent[Fan]) : UNCALIBRATED_MIN_DUTY[Drive];
}

void LoadPresetCurves(FanRecord& Record, FAN_DRIVE Drive, const AIRVANE_CONFIG& Config) {
  const FAN_DEFAULT_CURVE& Default = Config.Standard[Record.GetHeader()][Drive];
  const INT32 Offset = Record.GetHeader() == FAN_CPU ? GetProcessorTemperatureOffset() : 0;
  for (UINTN Point = 0; Point < FAN_CURVE_POINTS; ++Point) {
    // The processor's offset moves the lower point, and on DC the middle one as well; the others
    // stay where the defaults put them.
    const bool IsOffset = Point == POINT_LOWER || (Point == POINT_MIDDLE && Drive == FAN_DRIVE_DC);
    const auto Set = [&](FAN_CURVE& Curve, INT32 Shift) {
      // Calculated with a sign and floored at 0: a default of 20 with a shift of -15 and an offset
      // of 10 gives -5, stored as 0.
      Curve.Temperature[Point] = std::max(Default.Temperature[Point] + Shift - (IsOffset ? Offset : 0), 0);
      // Points for which the default curve has no duty run at full duty.
      Curve.Duty[Point] = Point < std::size(Default.Duty) ? Default.Duty[Point] : FULL_DUTY;
    };
    Set(Record.Standard, 0);
    // Turbo reaches the same duties at lower temperatures, Silent at higher ones.
    Set(Record.Turbo, -Config.TurboDecrement[Drive][Point]);
    Set(Record.Silent, Config.SilentIncrement[Drive][Point]);
  }
  Record.FullSpeed = FULL_SPEED_CURVE;
}

// The settings keep the three inner points; the first is the record's lowest and the last the highest. The points are
// put where the fan keeps them.
FAN_CURVE ManualCurveOf(const FAN_SETTINGS& Settings, FAN_DRIVE Drive, UINT32 MinTemperature, UINT32 MinDuty) {
  // The lower and middle points are stored for each drive, the upper one only once for both.
  FAN_CURVE Curve{{MinTemperature, Settings.LowerTemperature[Drive], Settings.MiddleTemperature[Drive],
                   Settings.UpperTemperature, MAX_MANUAL_TEMPERATURE},
                  {MinDuty, StoredDuty(Settings.LowerDuty[Drive]), StoredDuty(Settings.MiddleDuty[Drive]),
                   StoredDuty(Settings.UpperDuty), FULL_DUTY}};
  ClampManualCurve(Curve, MinTemperature);
  ClampManualDuties(Curve, MinDuty);
  return Curve;
}

void LoadManualCurve(FanRecord& Record, FAN_DRIVE Drive, const FAN_SETTINGS& Settings) {
  Record.Manual = ManualCurveOf(Settings, Drive, Record.ManualMinTemperature, Record.MinDuty);
}

FanRecord LoadRecord(FAN_HEADER Fan, FAN_DRIVE Drive, const FAN_SETTINGS& Settings, const AIRVANE_CONFIG& Config) {
  FanRecord Record{};
  // Needed before LoadPresetCurves, which picks the default curve by the record's header.
  Record.FanId = FIRST_FAN_ID + Fan;
  Record.Profile = ProfileOf(Settings);
  Record.ControlType = Drive == FAN_DRIVE_PWM ? FAN_CONTROL_TYPE::Pwm : FAN_CONTROL_TYPE::Dc;
  // Has to precede the next line, so that the CPU fan gets no fan-off choice.
  if (Fan == FAN_CPU) Record.ControlType = FAN_CONTROL_TYPE::Fixed;
  Record.HasFanOff = Record.ControlType == FAN_CONTROL_TYPE::Pwm;
  Record.FanOff = Record.HasFanOff ? Settings.FanOff : 0;
  Record.ManualMinTemperature = MANUAL_MIN_TEMPERATURE;
  // The two lower limits must be in the record before LoadManualCurve clamps the curve to them.
  Record.MinDuty = MinDutyOf(Fan, Drive);
  LoadPresetCurves(Record, Drive, Config);
  LoadManualCurve(Record, Drive, Settings);
  return Record;
}

// Each load is announced by a new installation; the one before it is withdrawn so that handles do not pile up.
void PublishFanRecords() {
  // The exchange leaves the handle null, so the installation below creates a new one.
  if (gPublishedHandle) UninstallProtocol(std::exchange(gPublishedHandle, nullptr), &gPublished);
  InstallProtocol(gPublishedHandle, &gPublished);
}

// Stores the three inner points only; ManualCurveOf supplies the first and the last when reading.
void StoreManualCurve(FAN_SETTINGS& Settings, FAN_DRIVE Drive, const FAN_CURVE& Curve, UINT32 MinDuty) {
  const UINT32 UpperDuty = Curve.Duty[POINT_UPPER];
  Settings.LowerTemperature[Drive] = Curve.Temperature[POINT_LOWER];
  Settings.MiddleTemperature[Drive] = Curve.Temperature[POINT_MIDDLE];
  Settings.UpperTemperature = std::min(Curve.Temperature[POINT_UPPER], MAX_MANUAL_TEMPERATURE);
  Settings.LowerDuty[Drive] = DutyToPercent(std::max(Curve.Duty[POINT_LOWER], MinDuty));
  Settings.MiddleDuty[Drive] = DutyToPercent(Curve.Duty[POINT_MIDDLE]);
  // An upper duty below the minimum becomes full duty instead of the minimum: with a minimum of
  // 51, a 40 is stored as 100 percent.
  Settings.UpperDuty = DutyToPercent(UpperDuty < MinDuty ? FULL_DUTY : std::min(UpperDuty, FULL_DUTY));
}

}  // namespace

// An alias, so writing a record here changes the published data at once.
FanRecord (&gFanRecords)[FAN_COUNT] = gPublished.Fans;

bool LoadFanSettings() {
  // Cleared before the check, so a failed load leaves no records of an earlier one.
  gPublished = {};
  const auto* Airvane = FindCachedVariable<AIRVANE_DATA>();
  const auto* Config = FindCachedVariable<AIRVANE_CONFIG>();
  if (!Airvane || !Config) return false;

  for (const FAN_HEADER Fan : FAN_HEADERS) {
    const FAN_SETTINGS& Settings = Airvane->Fans[Fan];
    for (const FAN_DRIVE Drive : {FAN_DRIVE_DC, FAN_DRIVE_PWM})
      FanSourceRecords[Fan][Drive] = LoadRecord(Fan, Drive, Settings, *Config);
    gFanRecords[Fan] = FanSourceRecords[Fan][DriveInUse(Fan, Settings.ControlMode)];
  }
  PublishFanRecords();
  return true;
}

void SelectFanControlType(FAN_HEADER Fan, FAN_CONTROL_TYPE Type) {
  SetFanHeaderMode(Fan, DriveOf(Type));
  // The kept record has the manual curve last applied but the profile of the last load, because
  // ApplyFanProfile sets the profile in the current record only. FanDraft therefore sets the
  // profile itself afterwards.
  gFanRecords[Fan] = FanSourceRecords[Fan][DriveOf(Type)];
}

void ApplyFanProfile(FAN_HEADER Fan, FAN_PROFILE Profile, const FAN_CURVE& Curve, FAN_CONTROL_TYPE Type, bool FanOff) {
  auto* Airvane = FindCachedVariable<AIRVANE_DATA>();
  if (!Airvane) return;
  FAN_SETTINGS& Settings = Airvane->Fans[Fan];
  const FAN_DRIVE Drive = DriveOf(Type);
  FanRecord &Source = FanSourceRecords[Fan][Drive], &Current = gFanRecords[Fan];

  Current.Profile = Profile;
  if (Profile == FAN_PROFILE::FullSpeed) {
    // Settings.Profile keeps its former value, as ProfileOf looks at the mode first.
    Settings.ControlMode = FAN_CONTROL_MODE::Disabled;
  } else {
    Settings.ControlMode = Drive == FAN_DRIVE_PWM ? FAN_CONTROL_MODE::Pwm : FAN_CONTROL_MODE::Dc;
    Settings.Profile = Profile;
  }
  if (Profile == FAN_PROFILE::Manual) {
    if (Source.HasFanOff) Settings.FanOff = Source.FanOff = Current.FanOff = FanOff;
    // Goes into both records, so the curve is still there after a change of drive and back.
    Source.Manual = Current.Manual = Curve;
    StoreManualCurve(Settings, Drive, Curve, Current.MinDuty);
    KeepManualCurvesInOrder();  // the other drive's curve shares the upper point
  }
  gVariablesChanged = true;
  // The profile is passed separately, since the one in Source may be older.
  ProgramFan(Source, Profile, Source.HasFanOff && FanOff);
}

void KeepManualCurvesInOrder() {
  auto* Airvane = FindCachedVariable<AIRVANE_DATA>();
  if (!Airvane) return;
  for (const FAN_HEADER Fan : FAN_HEADERS) {
    FAN_SETTINGS& Settings = Airvane->Fans[Fan];
    // The lowest duty is that of the drive the fan is on, whose record the fan gets; the other drive's points, which
    // share the upper one, are only kept in order until the fan goes on to it and they are raised as well.
    const FAN_DRIVE InUse = DriveInUse(Fan, Settings.ControlMode), Other = FAN_DRIVE(FAN_DRIVE_PWM - InUse);
    // Both passes write the shared upper point, so the drive in use goes last and has the final
    // word. It can only raise the upper duty, which leaves the other drive's points in order.
    for (const FAN_DRIVE Drive : {Other, InUse}) {
      const FAN_CURVE Curve =
          ManualCurveOf(Settings, Drive, MANUAL_MIN_TEMPERATURE, Drive == InUse ? MinDutyOf(Fan, Drive) : 0);
      Settings.LowerTemperature[Drive] = Curve.Temperature[POINT_LOWER];
      Settings.MiddleTemperature[Drive] = Curve.Temperature[POINT_MIDDLE];
      Settings.UpperTemperature = Curve.Temperature[POINT_UPPER];
      Settings.LowerDuty[Drive] = DutyToPercent(Curve.Duty[POINT_LOWER]);
      Settings.MiddleDuty[Drive] = DutyToPercent(Curve.Duty[POINT_MIDDLE]);
      Settings.UpperDuty = DutyToPercent(Curve.Duty[POINT_UPPER]);
    }
  }
}

void RequestFanCalibration() {
  static EFI_HANDLE Request;
  // The handle survives between calls. The earlier request is withdrawn first, so that each call
  // is a new installation and not a second one on the same handle.
  if (Request) UninstallProtocol<void>(std::exchange(Request, nullptr), nullptr, FAN_CALIBRATION_REQUEST_GUID);
  InstallProtocol<void>(Request, nullptr, FAN_CALIBRATION_REQUEST_GUID);
}

// Works in two passes. The first raises the points to their floors, 0, 5, 10 and 15 above the
// minimum; the second lowers them from right to left. With a minimum of 0, inner points 50, 48 and
// 80 become 43, 48 and 75.
void ClampManualCurve(FAN_CURVE& Curve, UINT32 MinTemperature) {
  UINT32(&T)[FAN_CURVE_POINTS] = Curve.Temperature;
  T[POINT_LOWEST] = MinTemperature;
  for (UINT32 Point = POINT_LOWER; Point < FAN_CURVE_POINTS; ++Point)
    T[Point] = std::max(T[Point], MinTemperature + MANUAL_TEMPERATURE_GAP * (Point - POINT_LOWER));
  T[POINT_TOP] = std::min(T[POINT_TOP], MAX_MANUAL_TEMPERATURE);
  T[POINT_UPPER] = std::min(T[POINT_UPPER], T[POINT_TOP]);
  // Cannot wrap: the floors above leave this point's right neighbour at 10 or more, as long as
  // MinTemperature is at least 10 below the maximum.
  T[POINT_MIDDLE] = std::min(T[POINT_MIDDLE], T[POINT_UPPER] - MANUAL_TEMPERATURE_GAP);
  T[POINT_LOWER] = std::min(T[POINT_LOWER], T[POINT_MIDDLE] - MANUAL_TEMPERATURE_GAP);
}

void ClampManualDuties(FAN_CURVE& Curve, UINT32 MinDuty) {
  UINT32(&D)[FAN_CURVE_POINTS] = Curve.Duty;
  D[POINT_LOWEST] = MinDuty;
  D[POINT_TOP] = FULL_DUTY;
  // MinDuty must not exceed FULL_DUTY, which std::clamp requires of its limits.
  for (UINT32 Point = POINT_LOWER; Point < POINT_TOP; ++Point) D[Point] = std::clamp(D[Point], MinDuty, FULL_DUTY);
  // From right to left, so a low upper point pulls both others down: with a minimum of 51, duties
  // 120, 90 and 60 all become 60.
  D[POINT_MIDDLE] = std::min(D[POINT_MIDDLE], D[POINT_UPPER]);
  D[POINT_LOWER] = std::min(D[POINT_LOWER], D[POINT_MIDDLE]);
}
