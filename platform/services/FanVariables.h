// The variables of the three fan headers. Temperatures are in degrees Celsius.
#pragma once

#include "platform/services/SetupVariable.h"

enum FAN_HEADER : UINT8 { FAN_CPU, FAN_CHASSIS_1, FAN_CHASSIS_2, FAN_COUNT };
enum FAN_DRIVE : UINT8 { FAN_DRIVE_DC, FAN_DRIVE_PWM, FAN_DRIVE_COUNT };

enum class FAN_CONTROL_MODE : UINT8 { Disabled, Auto, Pwm, Dc };
enum class FAN_PROFILE : UINT8 { Standard, Silent, Turbo, Manual, FullSpeed };  // full speed is stored as Disabled

// Duties are in percent. The manual curve's two lower points are kept for each FAN_DRIVE.
struct FAN_SETTINGS {
  FAN_CONTROL_MODE ControlMode;
  FAN_PROFILE Profile;
  UINT8 Unused0[2];
  UINT8 SpeedLowLimit;  // (value + 1) x 100 RPM; 0 is none
  UINT8 UpperTemperature;
  UINT8 UpperDuty;
  UINT8 MiddleTemperature[FAN_DRIVE_COUNT];
  UINT8 MiddleDuty[FAN_DRIVE_COUNT];
  UINT8 LowerTemperature[FAN_DRIVE_COUNT];
  UINT8 LowerDuty[FAN_DRIVE_COUNT];
  BOOLEAN FanOff;
  UINT8 Unused1[2];
};

struct AIRVANE_DATA {
  static constexpr CHAR16 Name[] = u"Airvane";
  static constexpr EFI_GUID Guid = SETUP_VARIABLE_GUID;

  FAN_SETTINGS Fans[FAN_COUNT];
};
static_assert(sizeof(AIRVANE_DATA) == 54);

constexpr UINTN FAN_CURVE_POINTS = 5;

// Duties run to 255, which is always the last point's.
struct FAN_DEFAULT_CURVE {
  UINT8 Temperature[FAN_CURVE_POINTS];
  UINT8 Duty[FAN_CURVE_POINTS - 1];
};

struct AIRVANE_CONFIG {
  static constexpr CHAR16 Name[] = u"AirvaneConfig";
  static constexpr EFI_GUID Guid = SETUP_VARIABLE_GUID;

  FAN_DEFAULT_CURVE Standard[FAN_COUNT][FAN_DRIVE_COUNT];
  UINT8 TurboDecrement[FAN_DRIVE_COUNT][FAN_CURVE_POINTS];
  UINT8 SilentIncrement[FAN_DRIVE_COUNT][FAN_CURVE_POINTS];
};
static_assert(sizeof(AIRVANE_CONFIG) == 74);

// Installing it, with no interface, asks the board to measure the fans and to write the next two variables.
inline constexpr EFI_GUID FAN_CALIBRATION_REQUEST_GUID = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

struct FAN_CALIBRATION_DATA {
  static constexpr CHAR16 Name[] = u"FanCalibrateData";
  static constexpr EFI_GUID Guid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;

  UINT8 LowestPercent[FAN_COUNT];
};

enum class FAN_CALIBRATED : UINT32 { No, AsPwm, AsDc };

struct FAN_CALIBRATION_FLAGS {
  static constexpr CHAR16 Name[] = u"FanCalibrateFlag";
  static constexpr EFI_GUID Guid = SETUP_VARIABLE_GUID;

  FAN_CALIBRATED Fans[FAN_COUNT];
};

// What the board found on the headers: exactly 1 for a fan that can run on PWM.
struct FAN_HEADER_FEATURES {
  static constexpr CHAR16 Name[] = u"SetupHWMFeatures";
  static constexpr EFI_GUID Guid = SETUP_VARIABLE_GUID;

  bool HasPwm(FAN_HEADER Fan) const { return (Fan == FAN_CPU ? CpuPwm : ChassisPwm[Fan - FAN_CHASSIS_1]) == 1; }

  BOOLEAN CpuPwm;
  UINT8 Unused0;
  BOOLEAN ChassisPwm[2];
  UINT8 Unused1[3];
};
static_assert(sizeof(FAN_HEADER_FEATURES) == 7);
