// What the graphical setup asks of the tools in update/, which define these functions.
#pragma once

#include "platform/uefi/Base.h"

// Shows the flash page and returns. In the flash-update boot mode it first flashes the capsule that is in memory.
EFI_STATUS RunFlashUtility();

void OnScreenshotKey();
