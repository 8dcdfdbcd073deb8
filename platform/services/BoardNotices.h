// Optional services and signals through which other components of a board follow the boot.
#pragma once

#include "platform/uefi/Base.h"

// Gets a turn whenever the POST keys are polled.
struct BOARD_POST_KEYS_PROTOCOL {
  static constexpr EFI_GUID Guid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* Reserved;
  EFI_STATUS(EFIAPI* Poll)(BOARD_POST_KEYS_PROTOCOL* This, UINTN Zero);
};

struct BOARD_BOOT_NOTICE_PROTOCOL {
  static constexpr EFI_GUID Guid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  EFI_STATUS(EFIAPI* BeforeEfiBoot)();
  EFI_STATUS(EFIAPI* AfterEfiBoot)();
};

struct DIRECT_START_REQUEST {
  UINT8 Enable;           // exactly 1
  CHAR16 Directory[256];  // under \EFI
};

// Can have an installed system's boot manager started ahead of the option that is being booted.
struct DIRECT_START_PROTOCOL {
  static constexpr EFI_GUID Guid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  void* Reserved;
  EFI_STATUS(EFIAPI* NotifySetupEntry)();
  BOOLEAN(EFIAPI* IsWanted)();
  void(EFIAPI* GetRequest)(DIRECT_START_REQUEST* Request);
};

// An event group.
inline constexpr EFI_GUID CONSOLE_INPUT_READY_GROUP = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

struct SETUP_UPDATE_COUNT {
  static constexpr CHAR16 Name[] = u"SetUpdateCountVar";
  static constexpr EFI_GUID Guid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;

  UINT32 Saves;
};
