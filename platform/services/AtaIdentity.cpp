#include "platform/services/AtaIdentity.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Vector.h"

namespace {

enum : UINTN {
  WORD_CONFIGURATION = 0,
  WORD_MODEL = 27,
  WORD_SECTORS_28 = 60,
  WORD_COMMAND_SETS = 83,
  WORD_SECTORS_48 = 100,
  WORD_SECTOR_LAYOUT = 106,
  WORD_SECTOR_WORDS = 117,
};

constexpr UINT16 CONFIGURATION_ATAPI = 1 << 15;
constexpr UINT16 COMMAND_SET_48_BIT = 1 << 10;
constexpr UINT16 LAYOUT_LONG_SECTORS_MASK = 0xD000, LAYOUT_LONG_SECTORS = 0x5000;
constexpr UINT64 USUAL_SECTOR_SIZE = 512;

}  // namespace

bool ATA_IDENTITY::IsAtapi() const { return Words[WORD_CONFIGURATION] & CONFIGURATION_ATAPI; }

std::array<CHAR8, ATA_MODEL_LENGTH + 1> ATA_IDENTITY::GetModel() const {
  std::array<CHAR8, ATA_MODEL_LENGTH + 1> Model{};
  const auto* Swapped = reinterpret_cast<const CHAR8*>(Words + WORD_MODEL);
  for (UINTN Index = 0; Index < ATA_MODEL_LENGTH; ++Index) Model[Index] = Swapped[Index ^ 1];
  for (UINTN Length = strlen(Model.data()); Length > 0 && Model[Length - 1] == ' '; --Length) Model[Length - 1] = 0;
  return Model;
}

UINT64 ATA_IDENTITY::GetCapacity() const {
  const auto From = [this](UINTN Word) { return ByteReader{BytesOf(Words).subspan(Word * sizeof(UINT16))}; };
  if (!(Words[WORD_COMMAND_SETS] & COMMAND_SET_48_BIT)) return From(WORD_SECTORS_28).U32() * USUAL_SECTOR_SIZE;
  const bool HasLongSectors = (Words[WORD_SECTOR_LAYOUT] & LAYOUT_LONG_SECTORS_MASK) == LAYOUT_LONG_SECTORS;
  const UINT64 SectorSize = HasLongSectors ? From(WORD_SECTOR_WORDS).U32() * sizeof(UINT16) : USUAL_SECTOR_SIZE;
  return From(WORD_SECTORS_48).U64() * SectorSize;
}

std::optional<ATA_IDENTITY> ReadAtaIdentity(EFI_DISK_INFO_PROTOCOL& Disk) {
  ATA_IDENTITY Identity{};
  UINT32 Size = sizeof Identity;
  EFI_STATUS Status = Disk.Identify(&Disk, &Identity, &Size);
  if (ByteBuffer Longer; Status == EFI_BUFFER_TOO_SMALL && Longer.Resize(Size)) {
    Status = Disk.Identify(&Disk, Longer.Data(), &Size);
    CopyBytes(WritableBytesOf(Identity), Longer.Span());
  }
  if (EFI_ERROR(Status)) return std::nullopt;
  return Identity;
}
