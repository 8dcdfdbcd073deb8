// The layouts of the Boot####, Driver#### and Key#### variables.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINT32 LOAD_OPTION_ACTIVE = 0x01;
constexpr UINT32 LOAD_OPTION_HIDDEN = 0x08;
constexpr UINT32 LOAD_OPTION_CATEGORY_APP = 0x100;

// The description, the file-path list and the optional data follow.
struct [[gnu::packed]] EFI_LOAD_OPTION {
  UINT32 Attributes;
  UINT16 FilePathListLength;
};

constexpr UINT32 KEY_OPTION_SHIFT_PRESSED = 1 << 8;
constexpr UINT32 KEY_OPTION_CONTROL_PRESSED = 1 << 9;
constexpr UINT32 KEY_OPTION_ALT_PRESSED = 1 << 10;
constexpr UINT32 KEY_OPTION_LOGO_PRESSED = 1 << 11;
constexpr UINT32 KEY_OPTION_MENU_PRESSED = 1 << 12;
constexpr UINT32 KEY_OPTION_SYS_REQ_PRESSED = 1 << 13;
constexpr UINT32 KEY_OPTION_KEY_COUNT_SHIFT = 30;

// Up to three EFI_INPUT_KEY records follow.
struct [[gnu::packed]] EFI_KEY_OPTION {
  UINT32 KeyData;
  UINT32 BootOptionCrc;
  UINT16 BootOption;
};

constexpr UINT32 EFI_BOOT_OPTION_SUPPORT_KEY = 0x01;

inline constexpr CHAR16 EFI_REMOVABLE_MEDIA_FILE_NAME[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
