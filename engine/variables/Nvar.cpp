#include "engine/variables/Nvar.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Text.h"
#include "platform/services/NvarFormat.h"

namespace {

struct RECORD {
  UINTN Offset;  // in the image
  NVAR_HEADER Header;
  EFI_GUID Guid;
  ByteView Name;  // without the terminator
  ByteView Data;

  bool Has(NVAR_FLAGS Flag) const { return (Header.Flags & Flag) != 0; }
  bool IsHead() const { return Has(NVAR_FLAG_VALID) && !Has(NVAR_FLAG_DATA_ONLY); }
  UINTN CharacterSize() const { return Has(NVAR_FLAG_ASCII_NAME) ? sizeof(CHAR8) : sizeof(CHAR16); }
};

// The header at Offset when its size allows a step over the record, however damaged the rest is.
std::optional<NVAR_HEADER> ReadHeader(ByteView Image, UINTN Offset) {
  ByteReader Reader{Image};
  Reader.Seek(Offset);
  const auto Header = Reader.Read<NVAR_HEADER>();
  if (Header.Size == NVAR_ERASED_SIZE || Header.Size <= sizeof Header || Header.Size > Image.size() - Offset) {
    return std::nullopt;
  }
  return Header;
}

// The signature and the link are left out, since the link is written after the record.
bool ChecksumHolds(const NVAR_HEADER& Header, ByteView Body) {
  UINT8 Sum = (Header.Size & 0xFF) + (Header.Size >> 8) + Header.Flags;
  for (const UINT8 Byte : Body) Sum += Byte;
  return Sum == 0;
}

// The body without its extended header; nothing when that does not fit or its checksum fails.
std::optional<ByteView> StripExtendedHeader(const RECORD& Record, ByteView Body) {
  if (!Record.Has(NVAR_FLAG_EXTENDED_HEADER)) return Body;
  if (Body.size() < NVAR_MIN_EXTENDED_SIZE) return std::nullopt;
  const UINT16 Size = ByteReader{Body.last(sizeof(UINT16))}.U16();
  if (Size < NVAR_MIN_EXTENDED_SIZE || Size > Body.size()) return std::nullopt;

  const bool Checked = Record.Has(NVAR_FLAG_VALID) && (Body.last(Size).front() & NVAR_EXTENDED_CHECKSUM);
  if (Checked && !ChecksumHolds(Record.Header, Body)) return std::nullopt;
  return Body.first(Body.size() - Size);
}

void ReadGuidAndName(ByteView Image, ByteReader& Body, RECORD& Record) {
  if (Record.Has(NVAR_FLAG_INLINE_GUID)) {
    Record.Guid = Body.Read<EFI_GUID>();
  } else {
    const UINTN FromEnd = (Body.U8() + 1) * sizeof(EFI_GUID);
    if (FromEnd > Image.size()) return Body.Fail();
    Record.Guid = ByteReader{Image.last(FromEnd)}.Read<EFI_GUID>();
  }

  // A reader that runs out gives a terminator, and stays failed.
  const ByteView Start = Body.Rest();
  UINTN Size = 0;
  while (Record.Has(NVAR_FLAG_ASCII_NAME) ? Body.U8() : Body.U16()) Size += Record.CharacterSize();
  Record.Name = Start.first(Size);
}

// Nothing unless the record is valid.
std::optional<RECORD> ReadRecord(ByteView Image, UINTN Offset) {
  const std::optional<NVAR_HEADER> Header = ReadHeader(Image, Offset);
  if (!Header || Header->Signature != NVAR_SIGNATURE || Header->Flags == NVAR_ERASED_FLAGS) return std::nullopt;
  const UINTN Next = Header->Next;
  if (Next != NVAR_NO_NEXT && (Next < Header->Size || Next > Image.size() - Offset)) return std::nullopt;

  RECORD Record{Offset, *Header};
  const auto Content = StripExtendedHeader(Record, Image.subspan(Offset, Header->Size).subspan(sizeof(NVAR_HEADER)));
  if (!Content) return std::nullopt;
  ByteReader Body{*Content};
  if (!Record.Has(NVAR_FLAG_DATA_ONLY)) ReadGuidAndName(Image, Body, Record);
  if (Body.Failed()) return std::nullopt;
  Record.Data = Body.Rest();
  return Record;
}

bool HasName(const RECORD& Record, TextView Name) {
  if (Record.Name.size() != Name.size() * Record.CharacterSize()) return false;
  ByteReader Stored{Record.Name};
  for (const CHAR16 Character : Name) {
    if (Character != (Record.Has(NVAR_FLAG_ASCII_NAME) ? Stored.U8() : Stored.U16())) return false;
  }
  return true;
}

// Links only lead forwards, so the chain ends.
ByteView NewestData(ByteView Image, RECORD Record) {
  while (Record.Header.Next != NVAR_NO_NEXT) {
    const std::optional<RECORD> Newer = ReadRecord(Image, Record.Offset + Record.Header.Next);
    if (!Newer) break;
    Record = *Newer;
  }
  return Record.Data;
}

}  // namespace

std::optional<ByteView> NvarGetVariable(ByteView Image, const CHAR16* Name, const EFI_GUID& Guid) {
  UINTN Offset = 0;
  while (const std::optional<NVAR_HEADER> Header = ReadHeader(Image, Offset)) {
    const std::optional<RECORD> Record = ReadRecord(Image, Offset);
    if (Record && Record->IsHead() && Record->Guid == Guid && HasName(*Record, ViewOf(Name))) {
      return NewestData(Image, *Record);
    }
    Offset += Header->Size;
  }
  return std::nullopt;
}
