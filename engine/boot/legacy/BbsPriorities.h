// Ranking the devices of the BBS table, which tells the compatibility module what to boot.
#pragma once

#include "engine/boot/options/BootOptions.h"

// Ranks the groups of RemainingOrder one after the other, or without one just the option's own.
void SetBbsPrioritiesForBoot(const BOOT_OPTION_ENTRY& Option, std::span<const UINT16> RemainingOrder);

// Ranks one device first, and all others behind it as the stored orders have them.
EFI_STATUS PrioritizeBbsDevice(const BOOT_OPTION_ENTRY& Option, UINTN DeviceIndex);
