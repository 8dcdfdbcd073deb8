// The simulated fan controller and its three fans.
#pragma once

#include "platform/services/FanVariables.h"

namespace Board {

// As the programmed curve says at that temperature; 0 for a fan that stands.
UINT32 FanRpm(FAN_HEADER Fan, UINT32 Celsius);

}  // namespace Board
