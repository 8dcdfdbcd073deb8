// The second half of the handshake: setup and the boot attempts, in turn.
#pragma once

#include "platform/uefi/Base.h"

// Opens setup unless only the power-on password was given; then EFI_UNSUPPORTED.
EFI_STATUS OpenSetup();

// Returns only under the boot flow that wants control back, with the status of the last attempt.
EFI_STATUS RunBootLoop();
