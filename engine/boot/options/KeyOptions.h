// The hot keys that boot an option: the Key#### variables.
#pragma once

#include "platform/base/Vector.h"
#include "platform/uefi/Console.h"

struct BOOT_HOT_KEY {
  EFI_KEY_DATA Key;
  UINT16 BootOption;
  UINT32 BootOptionCrc;
};

extern Vector<BOOT_HOT_KEY> gBootHotKeys;

// Announces in BootOptionSupport that hot keys work, and fills gBootHotKeys.
void EnumerateKeyOptions();

// Passes over a variable that is malformed, asks for several keys, or does not match its boot option.
void RegisterKeyOption(UINT16 Number);
