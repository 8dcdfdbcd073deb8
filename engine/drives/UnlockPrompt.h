// The box that asks for a locked drive's password during POST.
#pragma once

#include "platform/services/DriveSecurity.h"

// First the user password, then the master password. The drive may stay locked.
void HddUnlockPrompt(DRIVE_SECURITY_RECORD& Drive);
