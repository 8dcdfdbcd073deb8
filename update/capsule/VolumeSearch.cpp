#include "update/capsule/VolumeSearch.h"

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/uefi/SectionExtraction.h"
#include "update/capsule/Lzma.h"

namespace {

constexpr UINTN VOLUME_SCAN_STEP = 4096;
constexpr UINT8 ERASED_STATE = 0xFF;

// Any other GUID could name a protocol whose first member is no ExtractSection.
constexpr EFI_GUID KNOWN_SECTIONS[] = {CRC32_SECTION_GUID, LZMA_SECTION_GUID, LZMA_X86_SECTION_GUID};

void Align(ByteReader& Reader, UINTN Alignment) { Reader.Skip(-Reader.Position() % Alignment); }

void SeekFirstFile(ByteReader& Volume) {
  const auto Header = Volume.Read<EFI_FIRMWARE_VOLUME_HEADER>();
  if (Header.ExtHeaderOffset == 0) {
    Volume.Seek(Header.HeaderLength);
  } else {
    Volume.Seek(Header.ExtHeaderOffset);
    Volume.Seek(UINTN{Header.ExtHeaderOffset} + Volume.Read<EFI_FIRMWARE_VOLUME_EXT_HEADER>().ExtHeaderSize);
  }
}

}  // namespace

std::optional<VolumeSearch::File> VolumeSearch::FindFileInFirmwareVolumes(ByteView Image, const EFI_GUID& Name) {
  if (Depth == MAX_DEPTH) return std::nullopt;
  const ScopedValue Deeper{Depth, Depth + 1};
  for (ByteReader Reader{Image}; !Reader.Empty();) {
    const auto Header = ByteReader{Reader.Rest()}.Read<EFI_FIRMWARE_VOLUME_HEADER>();
    if (Header.Signature != EFI_FVH_SIGNATURE) {
      Reader.Skip(VOLUME_SCAN_STEP);
    } else if (Header.FvLength < sizeof Header) {
      break;
    } else if (const auto Found = FindFileInVolume(Reader.Take(Header.FvLength), Name)) {
      return Found;
    }
  }
  return std::nullopt;
}

std::optional<VolumeSearch::File> VolumeSearch::FindFileInVolume(ByteView Volume, const EFI_GUID& Name) {
  ByteReader Reader{Volume};
  for (SeekFirstFile(Reader);;) {
    Align(Reader, FFS_FILE_ALIGNMENT);
    const UINTN Start = Reader.Position();
    const auto Header = Reader.Read<EFI_FFS_FILE_HEADER>();
    const UINT64 Size = Header.Attributes & FFS_ATTRIB_LARGE_FILE ? Reader.U64() : Header.Size;
    const ByteView Data = Reader.Take(Size - (Reader.Position() - Start));
    if (Reader.Failed() || Header.State == ERASED_STATE) return std::nullopt;

    if (Header.Name == Name) return File{Header.Type, Data};
    if (Header.Type != EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE) continue;
    const auto Inner = FindSection(Data, EFI_SECTION_FIRMWARE_VOLUME_IMAGE);
    if (const auto Found = Inner ? FindFileInFirmwareVolumes(*Inner, Name) : std::nullopt) return Found;
  }
}

std::optional<ByteView> VolumeSearch::FindSection(ByteView Image, const EFI_GUID& FileName, EFI_SECTION_TYPE Type) {
  const auto Found = FindFileInFirmwareVolumes(Image, FileName);
  if (!Found || Found->Type == EFI_FV_FILETYPE_RAW || Found->Type == EFI_FV_FILETYPE_FFS_PAD) return std::nullopt;
  return FindSection(Found->Data, Type);
}

std::optional<ByteView> VolumeSearch::FindSection(ByteView Sections, EFI_SECTION_TYPE Type) {
  if (Depth == MAX_DEPTH) return std::nullopt;
  const ScopedValue Deeper{Depth, Depth + 1};
  for (ByteReader Reader{Sections};; Align(Reader, FFS_SECTION_ALIGNMENT)) {
    const UINTN Start = Reader.Position();
    const auto Header = Reader.Read<EFI_COMMON_SECTION_HEADER>();
    const UINTN Size = Header.Size == EFI_SECTION_EXTENDED_SIZE ? Reader.U32() : Header.Size;
    const ByteView Body = Reader.Take(Size - (Reader.Position() - Start));
    if (Reader.Failed()) return std::nullopt;

    if (Header.Type == Type) return Body;
    if (Header.Type == EFI_SECTION_GUID_DEFINED) {
      if (const auto Inner = ExtractSection(Sections.subspan(Start, Size), Body)) return FindSection(*Inner, Type);
    } else if (Header.Type == EFI_SECTION_COMPRESSION) {
      const auto Inner = DecompressSection(Body);
      if (const auto Found = Inner ? FindSection(*Inner, Type) : std::nullopt) return Found;
    }
  }
}

std::optional<ByteView> VolumeSearch::DecompressSection(ByteView Body) {
  ByteReader Reader{Body};
  const UINT8 Method = Reader.Read<EFI_COMPRESSION_SECTION>().CompressionType;
  const ByteView Data = Reader.Rest();
  if (Method == EFI_NOT_COMPRESSED) return Data;
  if (Method == EFI_STANDARD_COMPRESSION) return DecompressStandard(Data);

  const auto Size = GetLzmaSize(Data);
  ByteBuffer Output;
  if (!Size || !Spend(*Size) || !Output.Resize(*Size) || !DecodeLzma(Data, Output.Span())) return std::nullopt;
  return Keep(std::move(Output));
}

std::optional<ByteView> VolumeSearch::DecompressStandard(ByteView Data) {
  auto* Decoder = Locate<EFI_DECOMPRESS_PROTOCOL>();
  UINT32 Size, ScratchSize;
  ByteBuffer Output, Scratch;
  if (!Decoder || EFI_ERROR(Decoder->GetInfo(Decoder, Data.data(), Data.size(), &Size, &ScratchSize)) ||
      !Spend(UINTN{Size} + ScratchSize) || !Output.Resize(Size) || !Scratch.Resize(ScratchSize) ||
      EFI_ERROR(
          Decoder->Decompress(Decoder, Data.data(), Data.size(), Output.Data(), Size, Scratch.Data(), ScratchSize)))
    return std::nullopt;
  return Keep(std::move(Output));
}

std::optional<ByteView> VolumeSearch::ExtractSection(ByteView Section, ByteView Body) {
  ByteReader Reader{Body};
  const auto Header = Reader.Read<EFI_GUID_DEFINED_SECTION>();
  const EFI_GUID& Kind = Header.SectionDefinitionGuid;
  if (Reader.Failed() || std::ranges::count(KNOWN_SECTIONS, Kind) == 0) return std::nullopt;

  // The firmware's extractors believe the section, so it is checked for them.
  const UINTN Least = Section.size() - Reader.Remaining() + (Kind == CRC32_SECTION_GUID ? sizeof(UINT32) : 0);
  if (Header.DataOffset < Least || Header.DataOffset >= Section.size()) return std::nullopt;
  const ByteView Data = Section.subspan(Header.DataOffset);
  const std::optional<UINT32> Expected = Kind == CRC32_SECTION_GUID ? Data.size() : GetLzmaSize(Data);
  const auto* Extractor = Locate<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(Kind);
  if (!Extractor || !Expected || !Spend(*Expected)) return std::nullopt;

  void* Output = nullptr;
  UINTN Size = 0;
  UINT32 Authentication;
  if (EFI_ERROR(Extractor->ExtractSection(Extractor, Section.data(), &Output, &Size, &Authentication)))
    return std::nullopt;
  return Keep(ByteBuffer::Adopt(static_cast<UINT8*>(Output), Size));
}

bool VolumeSearch::Spend(UINTN Bytes) {
  if (Bytes > Allowance) return false;
  Allowance -= Bytes;
  return true;
}

std::optional<ByteView> VolumeSearch::Keep(ByteBuffer Bytes) {
  if (!Unpacked.Append(std::move(Bytes))) return std::nullopt;
  return Unpacked.Last().Span();
}
