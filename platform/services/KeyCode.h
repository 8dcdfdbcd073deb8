// The key-code protocol, which the board puts on the console-input handle. Without it no key works.
#pragma once

#include "platform/uefi/Console.h"

// Values of the UEFI specification's EFI_KEY enumeration, which names keys by their place on the keyboard.
enum PHYSICAL_KEY : UINT32 { PHYSICAL_KEY_CAPS_LOCK = 31, PHYSICAL_KEY_NUM_LOCK = 85, PHYSICAL_KEY_SCROLL_LOCK = 103 };

// Begins like EFI_KEY_DATA.
struct EXTENDED_KEY_DATA {
  UINT16 ScanCode = SCAN_NULL;
  CHAR16 UnicodeChar = CHAR_NULL;
  UINT32 KeyShiftState = 0;
  UINT8 KeyToggleState = 0;
  PHYSICAL_KEY PhysicalKey = {};
  UINT32 Reserved = 0;

  constexpr bool IsEmpty() const { return ScanCode == SCAN_NULL && UnicodeChar == CHAR_NULL; }
  // A modifier by itself.
  constexpr bool IsPartial() const { return IsEmpty() && (KeyToggleState & EFI_KEY_STATE_EXPOSED); }
  constexpr bool IsLockKey() const {
    return PhysicalKey == PHYSICAL_KEY_CAPS_LOCK || PhysicalKey == PHYSICAL_KEY_NUM_LOCK ||
           PhysicalKey == PHYSICAL_KEY_SCROLL_LOCK;
  }
};
static_assert(sizeof(EXTENDED_KEY_DATA) == 20 && offsetof(EXTENDED_KEY_DATA, PhysicalKey) == 12);

struct KEY_CODE_PROTOCOL {
  static constexpr EFI_GUID Guid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  EFI_STATUS(EFIAPI* Reset)(KEY_CODE_PROTOCOL* This, BOOLEAN ExtendedVerification);
  EFI_STATUS(EFIAPI* ReadKeyStrokeEx)(KEY_CODE_PROTOCOL* This, EXTENDED_KEY_DATA* Key);
  EFI_EVENT WaitForKeyEx;
};
