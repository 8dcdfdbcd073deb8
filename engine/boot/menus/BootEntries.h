// Boot entries, which is what menus list: one for each boot option, and one for each device of a legacy group.
#pragma once

#include "engine/boot/options/BootOptions.h"

struct BOOT_ENTRY {
  BOOT_OPTION_ENTRY* Option = nullptr;  // null past the last entry
  UINTN DeviceIndex = 0;                // into the BbsDevices of a legacy group
};

UINT16 GetBootEntryCount();

// An index counts entries in gBootOptions, or with InBootOrder in the cached BootOrder.
BOOT_ENTRY FindBootEntry(UINTN EntryIndex, bool InBootOrder = false);

// Null past the last entry.
CHAR16* GetBootEntryName(UINTN EntryIndex, bool InBootOrder = false);

// ByOrder goes by the cached orders, that is by unsaved edits, instead of the option's attributes.
bool IsBootEntryDisabled(UINTN EntryIndex, bool InBootOrder = false, bool ByOrder = false);
bool IsBootOptionDisabled(const BOOT_OPTION_ENTRY& Option, bool ByOrder);

// Menus leave out the entries of hidden options, which stay in the order and boot all the same.
bool IsBootEntryHidden(UINTN EntryIndex);
