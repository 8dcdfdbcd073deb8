// The variable in which a save leaves the settings that their drivers took and did not keep.
#pragma once

#include "platform/uefi/Base.h"

// As long as the name of a store that setup edits, with its terminator.
constexpr UINTN SETTING_STORE_NAME_LENGTH = 40;

// One or more records end to end, those of the last save that read each store back. Boot-service access only; a
// variable with other attributes was not written by setup. Each record is followed by PathSize bytes, the device path
// of the store's forms: two ports of one card, or two instances of one driver, publish stores of the same GUID and
// name.
struct SETTING_NOT_KEPT {
  static constexpr CHAR16 Name[] = u"SettingsNotKept";
  static constexpr EFI_GUID Guid = "D06FCD78-353D-4546-9FC4-2B6B4F53CA19"_guid;

  EFI_GUID StoreGuid;
  CHAR16 StoreName[SETTING_STORE_NAME_LENGTH];  // terminated
  UINT16 Offset;                                // of the question in the store
  UINT16 Width;                                 // at most 8
  UINT8 Written[8];                             // what the save gave the driver
  UINT8 Kept[8];                                // what the driver read back
  UINT16 PathSize;
};
static_assert(sizeof(SETTING_NOT_KEPT) == 118);
