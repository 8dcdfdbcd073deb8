// One fan with its five curves: what the graphs draw, and what the driver publishes for other drivers.
#pragma once

#include "platform/services/FanVariables.h"

constexpr UINT32 FULL_DUTY = 255;
constexpr UINT32 FIRST_FAN_ID = 14;  // the CPU fan's; the others follow

// Degrees Celsius and duties up to FULL_DUTY; in a graph's copy, x and y from the plot's top left.
struct FAN_CURVE {
  UINT32 Temperature[FAN_CURVE_POINTS];
  UINT32 Duty[FAN_CURVE_POINTS];

  bool operator==(const FAN_CURVE&) const = default;
};

enum class FAN_CONTROL_TYPE : UINT32 { Dc, Pwm, Fixed };  // the CPU fan's header is fixed, and run like a DC one

inline constexpr FAN_HEADER FAN_HEADERS[] = {FAN_CPU, FAN_CHASSIS_1, FAN_CHASSIS_2};

struct FanRecord {
  FAN_HEADER GetHeader() const { return static_cast<FAN_HEADER>(FanId - FIRST_FAN_ID); }

  // The standard curve for a value that is no profile.
  const FAN_CURVE& GetCurve(FAN_PROFILE Which) const {
    switch (Which) {
      case FAN_PROFILE::Silent: return Silent;
      case FAN_PROFILE::Turbo: return Turbo;
      case FAN_PROFILE::Manual: return Manual;
      case FAN_PROFILE::FullSpeed: return FullSpeed;
      default: return Standard;
    }
  }

  UINT32 FanId;
  FAN_PROFILE Profile;
  UINT8 ProfileHighBytes[3];
  FAN_CONTROL_TYPE ControlType;
  BOOLEAN HasFanOff;
  BOOLEAN FanOff;  // the fan stops below the manual curve's first inner point
  UINT16 Reserved;
  FAN_CURVE Standard, Turbo, Silent, FullSpeed, Manual;
  UINT32 ManualMinTemperature;
  UINT32 MinDuty;
};
static_assert(sizeof(FanRecord) == 224 && offsetof(FanRecord, ControlType) == 8 && offsetof(FanRecord, Manual) == 176);

struct FAN_RECORD_PROTOCOL {
  static constexpr EFI_GUID Guid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  FanRecord Fans[FAN_COUNT];
};
