// What an ATA or ATAPI drive answers to IDENTIFY.
#pragma once

#include <array>
#include <optional>

#include "platform/uefi/BlockIo.h"

constexpr UINTN ATA_MODEL_LENGTH = 40;

enum ATA_IDENTITY_WORD : UINTN {
  ATA_WORD_SATA_CAPABILITIES = 76,
  ATA_WORD_SATA_FEATURES = 78,
  ATA_WORD_SECURITY = 128
};
constexpr UINT16 ATA_NOT_REPORTED = 0xFFFF;

struct ATA_IDENTITY {
  bool IsAtapi() const;
  // Terminated, without the blanks that pad it.
  std::array<CHAR8, ATA_MODEL_LENGTH + 1> GetModel() const;
  // In bytes; of an ATA drive.
  UINT64 GetCapacity() const;

  UINT16 Words[256];
};

std::optional<ATA_IDENTITY> ReadAtaIdentity(EFI_DISK_INFO_PROTOCOL& Disk);
