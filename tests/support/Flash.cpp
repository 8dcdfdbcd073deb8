#include "tests/support/Flash.h"

#include "board/Services.h"
#include "board/flash/FlashChip.h"
#include "platform/base/Protocol.h"
#include "tests/host/Paths.h"
#include "tests/host/Volumes.h"

namespace Host {
namespace {

constexpr UINT32 BLOCK_SIZE = 512;

FlashChipModel& Chip() {
  static auto* Model = new FlashChipModel;
  return *Model;
}

EFI_STATUS EFIAPI ReadBlocks(EFI_BLOCK_IO_PROTOCOL*, UINT32, EFI_LBA Lba, UINTN Size, void* Buffer) {
  memcpy(Buffer, Chip().Content.data() + Lba * BLOCK_SIZE, Size);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteBlocks(EFI_BLOCK_IO_PROTOCOL*, UINT32, EFI_LBA Lba, UINTN Size, const void* Buffer) {
  if (Chip().Writes++ < Chip().GoodWrites) memcpy(Chip().Content.data() + Lba * BLOCK_SIZE, Buffer, Size);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FlushBlocks(EFI_BLOCK_IO_PROTOCOL*) { return EFI_SUCCESS; }

Bytes ReadCapsule(const std::string& Name) {
  ProgramFile({FLASH_DRIVER_PROGRAM, [](EFI_HANDLE) { return Board::InstallFlashService(); }, true});
  return ReadHostFile(TOVU_BUILD_DIR "/tests/" + Name);
}

}  // namespace

FlashChipModel& AddFlashChip() {
  static EFI_BLOCK_IO_MEDIA Media{.BlockSize = BLOCK_SIZE, .LastBlock = Chip().Content.size() / BLOCK_SIZE - 1};
  static EFI_BLOCK_IO_PROTOCOL Disk{
      .Media = &Media, .ReadBlocks = ReadBlocks, .WriteBlocks = WriteBlocks, .FlushBlocks = FlushBlocks};
  EFI_HANDLE Device = AddDevice(MakePath({PciRootNode(), PciNode(Board::FlashChip::PCI_SLOT, 0)}));
  InstallProtocol(Device, &Disk);
  return Chip();
}

Bytes GoodCapsule() { return ReadCapsule("HostUpdate.CAP"); }
Bytes OtherBoardsCapsule() { return ReadCapsule("OtherBoard.CAP"); }
Bytes PreviousVersionsCapsule() { return ReadCapsule("PreviousVersion.CAP"); }

}  // namespace Host
