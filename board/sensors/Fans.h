// The simulated fan controller and its three fans.
#pragma once

#include "platform/services/FanVariables.h"

namespace Board {

// Only the chassis headers can drive a fan by PWM, which a fan under automatic control then runs on.
inline constexpr FAN_HEADER_FEATURES FAN_FEATURES{.ChassisPwm = {true, true}};

// As the programmed curve says at that temperature; 0 for a fan that stands.
UINT32 FanRpm(FAN_HEADER Fan, UINT32 Celsius);

}  // namespace Board
