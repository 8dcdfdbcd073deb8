// The function keys that work on every page. The graphical setup defines them; the text-mode runner uses them too.
#pragma once

#include <span>

#include "platform/uefi/Base.h"

struct HOT_KEY_ENTRY {
  UINT16 ScanCode;
  void (*Handler)();
  CHAR16 UnicodeChar = 0;
  UINT32 KeyShiftState = 0;  // 0 matches only a key without modifiers
};

extern const std::span<const HOT_KEY_ENTRY> gHotKeyTable;
