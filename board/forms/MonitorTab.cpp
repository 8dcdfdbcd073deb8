/*
 * Builds the monitor tab, which repeats one block of rows for each of three fans. FanRows() nests
 * the conditions: a control mode other than Disabled reveals the profile, and the Manual profile
 * reveals the curve. The curve has an upper point shared by both drives, and middle and lower
 * points stored separately for PWM and DC. RunsOnPwm() decides which of these two sets is visible.
 */
#include "board/strings/MonitorTab.h"

#include "board/forms/Tabs.h"
#include "board/sensors/Fans.h"

namespace Board {
namespace {

// The fan keeps the manual curve's points five degrees apart, between 0 and 75 degrees; when an edit brings two closer,
// the driver moves one of them. Each point can go as far as leaves room for the others.
constexpr UINT8 MAX_TEMPERATURE = 75, TEMPERATURE_GAP = 5;
// Temperature() calculates with these values, so they must rise from the coolest point to the
// hottest.
enum CURVE_POINT : UINT8 { POINT_LOWER, POINT_MIDDLE, POINT_UPPER };
constexpr UINT8 MIN_DUTY = 20, MAX_DUTY = 100;

// Each fan's rows name it: a line of the save page, a search hit or a favourite stands alone.
struct FAN_PROMPTS {
  EFI_STRING_ID Control, Profile, LowLimit, UpperTemperature, UpperDuty, MiddleTemperature, MiddleDuty,
      LowerTemperature, LowerDuty, Stop;
};
// Indexed by FAN_HEADER, so the rows must keep its order. The CPU fan has no stop prompt because
// LowerPoints() makes no such row for it.
constexpr FAN_PROMPTS PROMPTS[FAN_COUNT] = {
    {STR_CPU_FAN_CONTROL, STR_CPU_FAN_PROFILE, STR_CPU_FAN_LOW_LIMIT, STR_CPU_FAN_UPPER_TEMPERATURE,
     STR_CPU_FAN_UPPER_DUTY, STR_CPU_FAN_MIDDLE_TEMPERATURE, STR_CPU_FAN_MIDDLE_DUTY, STR_CPU_FAN_LOWER_TEMPERATURE,
     STR_CPU_FAN_LOWER_DUTY, STR_NOTHING},
    {STR_CHASSIS_1_FAN_CONTROL, STR_CHASSIS_1_FAN_PROFILE, STR_CHASSIS_1_FAN_LOW_LIMIT,
     STR_CHASSIS_1_FAN_UPPER_TEMPERATURE, STR_CHASSIS_1_FAN_UPPER_DUTY, STR_CHASSIS_1_FAN_MIDDLE_TEMPERATURE,
     STR_CHASSIS_1_FAN_MIDDLE_DUTY, STR_CHASSIS_1_FAN_LOWER_TEMPERATURE, STR_CHASSIS_1_FAN_LOWER_DUTY,
     STR_CHASSIS_1_FAN_STOP},
    {STR_CHASSIS_2_FAN_CONTROL, STR_CHASSIS_2_FAN_PROFILE, STR_CHASSIS_2_FAN_LOW_LIMIT,
     STR_CHASSIS_2_FAN_UPPER_TEMPERATURE, STR_CHASSIS_2_FAN_UPPER_DUTY, STR_CHASSIS_2_FAN_MIDDLE_TEMPERATURE,
     STR_CHASSIS_2_FAN_MIDDLE_DUTY, STR_CHASSIS_2_FAN_LOWER_TEMPERATURE, STR_CHASSIS_2_FAN_LOWER_DUTY,
     STR_CHASSIS_2_FAN_STOP},
};

// The limits leave five degrees for each point below and above: the lower point ranges from 0 to
// 65, the middle one from 5 to 70 and the upper one from 10 to 75. For the middle point that is 5
// * 1 and 75 - 5 * (2 - 1).
Ops Temperature(EFI_STRING_ID Prompt, Setting Value, CURVE_POINT Point) {
  const UINT8 Lowest = TEMPERATURE_GAP * Point, Highest = MAX_TEMPERATURE - TEMPERATURE_GAP * (POINT_UPPER - Point);
  return Amount({Prompt, STR_CURVE_POINT_HELP}, Value, Lowest, Highest);
}

Ops Duty(EFI_STRING_ID Prompt, Setting Value) {
  return Amount({Prompt, STR_CURVE_POINT_HELP}, Value, MIN_DUTY, MAX_DUTY);
}

// Drive selects the array element, so the two drives keep separate values and separate questions
// under the same prompts. The PWM rows of a chassis fan end with the stop switch.
Ops LowerPoints(FAN_HEADER Fan, FAN_DRIVE Drive) {
  const FAN_PROMPTS& Prompts = PROMPTS[Fan];
  Ops Rows{
      Temperature(Prompts.MiddleTemperature, SETTING(AIRVANE_DATA, Fans[Fan].MiddleTemperature[Drive]), POINT_MIDDLE),
      Duty(Prompts.MiddleDuty, SETTING(AIRVANE_DATA, Fans[Fan].MiddleDuty[Drive])),
      Temperature(Prompts.LowerTemperature, SETTING(AIRVANE_DATA, Fans[Fan].LowerTemperature[Drive]), POINT_LOWER),
      Duty(Prompts.LowerDuty, SETTING(AIRVANE_DATA, Fans[Fan].LowerDuty[Drive])),
  };
  if (Fan != FAN_CPU && Drive == FAN_DRIVE_PWM)
    Rows += Switch({Prompts.Stop, STR_FAN_STOP_HELP}, SETTING(AIRVANE_DATA, Fans[Fan].FanOff));
  return Rows;
}

// Whether the fan runs the curve of the PWM drive, whose rows are then shown, or that of the DC drive.
Ops RunsOnPwm(FAN_HEADER Fan) {
  const Setting Mode = SETTING(AIRVANE_DATA, Fans[Fan].ControlMode);
  // The difference lies in the Auto mode: it counts as PWM on a header that has PWM, and as DC on
  // one that has not.
  return FAN_FEATURES.HasPwm(Fan) ? Not(Is(Mode, FAN_CONTROL_MODE::Dc)) : Is(Mode, FAN_CONTROL_MODE::Pwm);
}

// Both sets of lower points are built, under opposite conditions. Changing the mode in the browser
// therefore swaps the rows at once, and the values of the hidden set are kept.
Ops ManualCurve(FAN_HEADER Fan) {
  return {
      Temperature(PROMPTS[Fan].UpperTemperature, SETTING(AIRVANE_DATA, Fans[Fan].UpperTemperature), POINT_UPPER),
      Duty(PROMPTS[Fan].UpperDuty, SETTING(AIRVANE_DATA, Fans[Fan].UpperDuty)),
      SuppressIf(Not(RunsOnPwm(Fan)), LowerPoints(Fan, FAN_DRIVE_PWM)),
      SuppressIf(RunsOnPwm(Fan), LowerPoints(Fan, FAN_DRIVE_DC)),
  };
}

// The speed limit stands outside both conditions, so it stays visible when the control is off. Its
// stored value is a step number, not a speed: 3 stands for the row of 400 RPM.
Ops FanRows(EFI_STRING_ID Name, FAN_HEADER Fan) {
  const Setting Mode = SETTING(AIRVANE_DATA, Fans[Fan].ControlMode), Profile = SETTING(AIRVANE_DATA, Fans[Fan].Profile);
  // The profile choice itself stays outside the inner condition, or leaving Manual would hide the
  // way back.
  const Ops ProfileRows{
      Choice({PROMPTS[Fan].Profile, STR_FAN_PROFILE_HELP}, Profile,
             {{STR_FAN_STANDARD, FAN_PROFILE::Standard},
              {STR_FAN_SILENT, FAN_PROFILE::Silent},
              {STR_FAN_TURBO, FAN_PROFILE::Turbo},
              {STR_FAN_MANUAL, FAN_PROFILE::Manual}}),
      SuppressIf(Not(Is(Profile, FAN_PROFILE::Manual)), ManualCurve(Fan)),
  };
  return {
      Subtitle(Name),
      Choice({PROMPTS[Fan].Control, STR_FAN_CONTROL_HELP}, Mode,
             {{STR_OFF, FAN_CONTROL_MODE::Disabled},
              {STR_AUTO, FAN_CONTROL_MODE::Auto},
              {STR_FAN_PWM, FAN_CONTROL_MODE::Pwm},
              {STR_FAN_DC, FAN_CONTROL_MODE::Dc}}),
      SuppressIf(Is(Mode, FAN_CONTROL_MODE::Disabled), ProfileRows),
      Choice({PROMPTS[Fan].LowLimit, STR_FAN_LOW_LIMIT_HELP}, SETTING(AIRVANE_DATA, Fans[Fan].SpeedLowLimit),
             {{STR_OFF, 0}, {STR_RPM_200, 1}, {STR_RPM_300, 2}, {STR_RPM_400, 3}, {STR_RPM_500, 4}, {STR_RPM_600, 5}}),
  };
}

Ops MonitorPage() {
  return {
      FanRows(STR_CPU_FAN, FAN_CPU),
      FanRows(STR_CHASSIS_FAN_1, FAN_CHASSIS_1),
      FanRows(STR_CHASSIS_FAN_2, FAN_CHASSIS_2),
  };
}

}  // namespace

Ops MonitorTab() { return Form(FORM_MONITOR, STR_MONITOR_TAB, MonitorPage()); }

}  // namespace Board
