// Where an image's own code begins.
#pragma once

#include "platform/uefi/SystemTable.h"

// Defined once in each image. The system table is recorded and the global objects are constructed by then; they are
// destroyed again if the firmware is about to unload the image.
EFI_STATUS ImageEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE* SystemTable);
