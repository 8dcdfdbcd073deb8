// The hand-off blocks through which early start-up tells the drivers about this boot.
#pragma once

#include "platform/uefi/Base.h"

// Of the configuration table that points at the first block, which is the hand-off information table.
inline constexpr EFI_GUID EFI_HOB_LIST_GUID = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum : UINT16 {
  EFI_HOB_TYPE_HANDOFF = 0x0001,
  EFI_HOB_TYPE_UEFI_CAPSULE = 0x000B,
  EFI_HOB_TYPE_END_OF_HOB_LIST = 0xFFFF,
};

enum EFI_BOOT_MODE : UINT32 {
  BOOT_WITH_FULL_CONFIGURATION = 0x00,
  BOOT_ON_FLASH_UPDATE = 0x12,
  BOOT_IN_RECOVERY_MODE = 0x20,
};

struct EFI_HOB_GENERIC_HEADER {
  UINT16 HobType;
  UINT16 HobLength;  // with this header
  UINT32 Reserved;
};

struct EFI_HOB_HANDOFF_INFO_TABLE {
  EFI_HOB_GENERIC_HEADER Header;
  UINT32 Version;
  EFI_BOOT_MODE BootMode;
  EFI_PHYSICAL_ADDRESS EfiMemoryTop;
  EFI_PHYSICAL_ADDRESS EfiMemoryBottom;
  EFI_PHYSICAL_ADDRESS EfiFreeMemoryTop;
  EFI_PHYSICAL_ADDRESS EfiFreeMemoryBottom;
  EFI_PHYSICAL_ADDRESS EfiEndOfHobList;
};
static_assert(sizeof(EFI_HOB_HANDOFF_INFO_TABLE) == 56);

struct EFI_HOB_UEFI_CAPSULE {
  EFI_HOB_GENERIC_HEADER Header;
  EFI_PHYSICAL_ADDRESS BaseAddress;
  UINT64 Length;
};
