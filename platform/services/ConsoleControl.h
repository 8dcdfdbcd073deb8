// Console Control: switches the screen between the text console and graphics. The POST screen waits for it.
#pragma once

#include "platform/uefi/Base.h"

enum CONSOLE_SCREEN_MODE : UINT32 { CONSOLE_SCREEN_TEXT, CONSOLE_SCREEN_GRAPHICS };

struct CONSOLE_CONTROL_PROTOCOL {
  static constexpr EFI_GUID Guid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  // GopExists and InputLocked may be null.
  EFI_STATUS(EFIAPI* GetMode)
  (CONSOLE_CONTROL_PROTOCOL* This, CONSOLE_SCREEN_MODE* Mode, BOOLEAN* GopExists, BOOLEAN* InputLocked);
  EFI_STATUS(EFIAPI* SetMode)(CONSOLE_CONTROL_PROTOCOL* This, CONSOLE_SCREEN_MODE Mode);
  // Called before the firmware is flashed.
  EFI_STATUS(EFIAPI* LockInput)(CONSOLE_CONTROL_PROTOCOL* This, const CHAR16* Password);
};
