// The driver's post-manager protocol.
#pragma once

#include "platform/services/PostManagerOverride.h"

// Call the slots through this table: the graphical setup puts its own dialogs into it.
extern POST_MANAGER_PROTOCOL PostManagerInterface;

// The board's override, brought up to date with the driver's state; null when there is none or it declines.
POST_MANAGER_OVERRIDE_PROTOCOL* LocatePostManagerOverride();
