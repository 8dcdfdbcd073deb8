// The board's AHCI bus: the drives on one controller, and commands to them.
#pragma once

#include "platform/services/AtaIdentity.h"

constexpr UINT8 ATA_SET_FEATURES = 0xEF;
constexpr UINT16 ATA_DISABLE_SATA_FEATURE = 0x90;
constexpr UINT16 SATA_FEATURE_SETTINGS_PRESERVATION = 6;

struct [[gnu::packed]] ATA_COMMAND_BLOCK {
  UINT8 Transfer[12];
  UINT16 Features;
  UINT16 Count;
  UINT8 Address[7];
  UINT8 Command;
  UINT8 ControlAndPacket[25];
};
static_assert(sizeof(ATA_COMMAND_BLOCK) == 49);

struct AHCI_DEVICE {
  AHCI_DEVICE* Next;
  ATA_IDENTITY Identity;  // kept current
};

struct AHCI_BUS_PROTOCOL {
  static constexpr EFI_GUID Guid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  AHCI_DEVICE* FirstDevice;
  EFI_STATUS(EFIAPI* ExecuteNonDataCommand)(AHCI_DEVICE* Device, const ATA_COMMAND_BLOCK* Command);
};
