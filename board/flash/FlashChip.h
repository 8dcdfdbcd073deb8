// The flash chip: a disk in a PCI slot of its own, which holds the capsule of the last update.
#pragma once

#include <optional>

#include "platform/base/Vector.h"
#include "platform/uefi/BlockIo.h"

namespace Board {

class FlashChip {
 public:
  static constexpr UINT8 PCI_SLOT = 0x1E;
  static constexpr UINTN SECTOR_SIZE = 64 << 10;

  static constexpr UINTN SectorsFor(UINTN Bytes) { return (Bytes + SECTOR_SIZE - 1) / SECTOR_SIZE; }

  // Nothing when the machine has none.
  static std::optional<FlashChip> Find();

  UINTN SectorCount() const;

  // Empty on failure.
  ByteBuffer ReadSectors(UINTN First, UINTN Count) const;

  // Takes as long as erasing and programming a real chip would, and reads the sector back.
  EFI_STATUS WriteSector(UINTN Sector, ByteView Data) const;

 private:
  explicit FlashChip(EFI_BLOCK_IO_PROTOCOL* Device) : Disk(Device) {}

  EFI_LBA FirstBlock(UINTN Sector) const { return Sector * SECTOR_SIZE / Disk->Media->BlockSize; }

  EFI_BLOCK_IO_PROTOCOL* Disk;
};

// The volume of the last update, which stays in memory from then on. Empty when the chip holds no valid one.
ByteView LoadFlashedVolume();

}  // namespace Board
