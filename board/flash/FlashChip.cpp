#include "board/flash/FlashChip.h"

#include "board/flash/SignedCapsule.h"
#include "board/machine/Log.h"
#include "platform/base/ByteReader.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

constexpr UINTN SECTOR_WRITE_MICROSECONDS = 100'000;
constexpr UINT8 ERASED = 0xFF;

// Directly on the root bus, so that no drive that can be plugged in passes for the chip.
bool IsInChipSlot(EFI_HANDLE Device) {
  const auto* Root = ProtocolOn<const EFI_DEVICE_PATH_PROTOCOL>(Device);
  if (!Root || IsDevicePathEnd(Root)) return false;
  const auto* Slot = NextDevicePathNode(Root);
  return Slot->Is(HARDWARE_DEVICE_PATH, HW_PCI_DP) &&
         reinterpret_cast<const PCI_DEVICE_PATH*>(Slot)->Device == FlashChip::PCI_SLOT &&
         IsDevicePathEnd(NextDevicePathNode(Slot));
}

ByteBuffer ReadCapsule(const FlashChip& Chip) {
  const auto Header = ByteReader{Chip.ReadSectors(0, 1).Span()}.Read<EFI_CAPSULE_HEADER>();
  if (Header.CapsuleGuid != UPDATE_CAPSULE_GUID) return {};
  ByteBuffer Capsule = Chip.ReadSectors(0, FlashChip::SectorsFor(Header.CapsuleImageSize));
  Capsule.Truncate(Header.CapsuleImageSize);
  return Capsule;
}

}  // namespace

std::optional<FlashChip> FlashChip::Find() {
  for (const EFI_HANDLE Device : HandlesWith(EFI_BLOCK_IO_PROTOCOL::Guid)) {
    if (IsInChipSlot(Device)) return FlashChip{ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(Device)};
  }
  return std::nullopt;
}

UINTN FlashChip::SectorCount() const { return (Disk->Media->LastBlock + 1) * Disk->Media->BlockSize / SECTOR_SIZE; }

ByteBuffer FlashChip::ReadSectors(UINTN First, UINTN Count) const {
  ByteBuffer Data;
  if (First + Count > SectorCount() || !Data.Resize(Count * SECTOR_SIZE) ||
      EFI_ERROR(Disk->ReadBlocks(Disk, Disk->Media->MediaId, FirstBlock(First), Data.Size(), Data.Data())))
    return {};
  return Data;
}

EFI_STATUS FlashChip::WriteSector(UINTN Sector, ByteView Data) const {
  ByteBuffer Whole;
  if (!Whole.Resize(SECTOR_SIZE)) return EFI_OUT_OF_RESOURCES;
  memset(Whole.Data(), ERASED, SECTOR_SIZE);
  CopyBytes(Whole.Span(), Data);
  RETURN_IF_ERROR(Disk->WriteBlocks(Disk, Disk->Media->MediaId, FirstBlock(Sector), SECTOR_SIZE, Whole.Data()));
  RETURN_IF_ERROR(Disk->FlushBlocks(Disk));
  gBS->Stall(SECTOR_WRITE_MICROSECONDS);
  return SameBytes(ReadSectors(Sector, 1).Span(), Whole.Span()) ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

ByteView LoadFlashedVolume() {
  static ByteBuffer Capsule;
  const auto Chip = FlashChip::Find();
  Capsule = Chip ? ReadCapsule(*Chip) : ByteBuffer{};
  if (Capsule.Empty()) return {};
  const auto Verified = VerifyCapsule(Capsule.Span());
  Log(Verified ? "starting from the flash chip" : "the flash chip's firmware is damaged");
  if (!Verified) Capsule.Clear();
  return Verified ? Verified->Firmware : ByteView{};
}

}  // namespace Board
