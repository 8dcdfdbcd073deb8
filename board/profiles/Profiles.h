// What a settings profile holds: the board's own settings as they are being edited. No password, nor the boot order.
#pragma once

#include "platform/services/BoardSetup.h"

namespace Board {

// A saved profile stays the board's, and lasts until the next call.
INTN EFIAPI HandleProfileData(PROFILE_OPERATION Operation, UINTN* Size, void** Data);

// Runs the driver's profile page.
void LaunchProfiles();

}  // namespace Board
