// The compatibility module, as far as a boot manager needs it: the BBS table and the legacy boot.
#pragma once

#include "platform/uefi/DevicePath.h"

enum BBS_DEVICE_TYPE : UINT16 {
  BBS_FLOPPY = 1,
  BBS_HARDDISK = 2,
  BBS_CDROM = 3,
  BBS_PCMCIA = 4,
  BBS_USB = 5,
  BBS_EMBED_NETWORK = 6,
  BBS_BEV_DEVICE = 0x80,
};

// Boot priorities that are not a rank; 0 is the highest rank.
constexpr UINT16 BBS_DO_NOT_BOOT_FROM = 0xFFFC;
constexpr UINT16 BBS_LOWEST_PRIORITY = 0xFFFD;
constexpr UINT16 BBS_UNPRIORITIZED_ENTRY = 0xFFFE;
constexpr UINT16 BBS_IGNORE_ENTRY = 0xFFFF;

struct [[gnu::packed]] BBS_TABLE {
  UINT16 BootPriority;
  UINT32 Bus;
  UINT32 Device;
  UINT32 Function;
  UINT8 Class;
  UINT8 SubClass;
  UINT16 MfgStringOffset;
  UINT16 MfgStringSegment;
  UINT16 DeviceType;
  UINT16 StatusFlags;
  UINT16 BootHandlerOffset;
  UINT16 BootHandlerSegment;
  UINT16 DescStringOffset;
  UINT16 DescStringSegment;
  UINT32 InitPerReserved;
  UINT32 AdditionalHandlers[4];
  UINT8 AssignedDriveNumber;
  UINT32 AdditionalIrqHandlers[2];
  EFI_HANDLE Controller;  // the two vendor words
};
static_assert(sizeof(BBS_TABLE) == 69 && offsetof(BBS_TABLE, AssignedDriveNumber) == 52);

// One IDE channel.
struct [[gnu::packed]] HDD_INFO {
  UINT16 Status;
  UINT32 Bus;
  UINT32 Device;
  UINT32 Function;
  UINT16 CommandBaseAddress;
  UINT16 ControlBaseAddress;
  UINT16 BusMasterAddress;
  UINT8 HddIrq;
  UINT16 IdentifyDrive[2][256];  // master, slave
};
static_assert(sizeof(HDD_INFO) == 1045);

struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID Guid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  EFI_STATUS(EFIAPI* LegacyBoot)
  (EFI_LEGACY_BIOS_PROTOCOL* This, const EFI_DEVICE_PATH_PROTOCOL* BootOption, UINT32 LoadOptionsSize,
   void* LoadOptions);
  void* UpdateKeyboardLedStatus;
  EFI_STATUS(EFIAPI* GetBbsInfo)
  (EFI_LEGACY_BIOS_PROTOCOL* This, UINT16* HddCount, HDD_INFO** HddInfo, UINT16* BbsCount, BBS_TABLE** BbsTable);
};
