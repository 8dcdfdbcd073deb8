#include "board/strings/MonitorTab.h"

#include "board/forms/Tabs.h"

namespace Board {
namespace {

constexpr UINT8 MIN_TEMPERATURE = 20, MAX_TEMPERATURE = 75;
constexpr UINT8 MIN_DUTY = 20, MAX_DUTY = 100;

Ops Temperature(EFI_STRING_ID Prompt, Setting Value) {
  return Amount({Prompt, STR_CURVE_POINT_HELP}, Value, MIN_TEMPERATURE, MAX_TEMPERATURE);
}

Ops Duty(EFI_STRING_ID Prompt, Setting Value) {
  return Amount({Prompt, STR_CURVE_POINT_HELP}, Value, MIN_DUTY, MAX_DUTY);
}

Ops LowerPoints(FAN_HEADER Fan, FAN_DRIVE Drive) {
  Ops Rows{
      Temperature(STR_MIDDLE_TEMPERATURE, SETTING(AIRVANE_DATA, Fans[Fan].MiddleTemperature[Drive])),
      Duty(STR_MIDDLE_DUTY, SETTING(AIRVANE_DATA, Fans[Fan].MiddleDuty[Drive])),
      Temperature(STR_LOWER_TEMPERATURE, SETTING(AIRVANE_DATA, Fans[Fan].LowerTemperature[Drive])),
      Duty(STR_LOWER_DUTY, SETTING(AIRVANE_DATA, Fans[Fan].LowerDuty[Drive])),
  };
  if (Fan != FAN_CPU && Drive == FAN_DRIVE_PWM)
    Rows += Switch({STR_FAN_STOP, STR_FAN_STOP_HELP}, SETTING(AIRVANE_DATA, Fans[Fan].FanOff));
  return Rows;
}

Ops ManualCurve(FAN_HEADER Fan) {
  const Ops IsDc = Is(SETTING(AIRVANE_DATA, Fans[Fan].ControlMode), FAN_CONTROL_MODE::Dc);
  return {
      Temperature(STR_UPPER_TEMPERATURE, SETTING(AIRVANE_DATA, Fans[Fan].UpperTemperature)),
      Duty(STR_UPPER_DUTY, SETTING(AIRVANE_DATA, Fans[Fan].UpperDuty)),
      SuppressIf(IsDc, LowerPoints(Fan, FAN_DRIVE_PWM)),
      SuppressIf(Not(IsDc), LowerPoints(Fan, FAN_DRIVE_DC)),
  };
}

Ops FanRows(EFI_STRING_ID Name, FAN_HEADER Fan) {
  const Setting Mode = SETTING(AIRVANE_DATA, Fans[Fan].ControlMode), Profile = SETTING(AIRVANE_DATA, Fans[Fan].Profile);
  const Ops ProfileRows{
      Choice({STR_FAN_PROFILE, STR_FAN_PROFILE_HELP}, Profile,
             {{STR_FAN_STANDARD, FAN_PROFILE::Standard},
              {STR_FAN_SILENT, FAN_PROFILE::Silent},
              {STR_FAN_TURBO, FAN_PROFILE::Turbo},
              {STR_FAN_MANUAL, FAN_PROFILE::Manual}}),
      SuppressIf(Not(Is(Profile, FAN_PROFILE::Manual)), ManualCurve(Fan)),
  };
  return {
      Subtitle(Name),
      Choice({STR_FAN_CONTROL, STR_FAN_CONTROL_HELP}, Mode,
             {{STR_OFF, FAN_CONTROL_MODE::Disabled},
              {STR_AUTO, FAN_CONTROL_MODE::Auto},
              {STR_FAN_PWM, FAN_CONTROL_MODE::Pwm},
              {STR_FAN_DC, FAN_CONTROL_MODE::Dc}}),
      SuppressIf(Is(Mode, FAN_CONTROL_MODE::Disabled), ProfileRows),
      Choice({STR_FAN_LOW_LIMIT, STR_FAN_LOW_LIMIT_HELP}, SETTING(AIRVANE_DATA, Fans[Fan].SpeedLowLimit),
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
