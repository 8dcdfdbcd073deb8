/*
 * Builds firmware images from nested byte strings and checks whether the search digs the flash
 * driver's code out of them. The builders work from the inside out: sections go into files, files
 * into volumes, and a volume can become a section again. Each adds a header whose size field
 * counts the header too, so a test can break one field with Patched and leave the rest sound.
 * FindsTheDriver runs the search and also fails the test if it returns the wrong bytes.
 */
#include <gtest/gtest.h>
#include <lzma.h>

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/services/FlashService.h"
#include "platform/uefi/SectionExtraction.h"
#include "tests/host/Memory.h"
#include "tests/host/Variables.h"
#include "update/capsule/VolumeSearch.h"

namespace {

using Host::Bytes;

constexpr EFI_GUID OTHER = "11111111-2222-3333-4444-555555555555"_guid;
const Bytes CODE{'M', 'Z', 1, 2, 3};

template <class T>
Bytes Raw(const T& Value) {
  return Host::ToBytes(BytesOf(Value));
}

// Pads with 0xFF before a piece, not after the last one. At an alignment of 4, pieces of 5 and 3
// bytes give 11: the second starts at 8.
Bytes Cat(std::initializer_list<Bytes> Pieces, UINTN Alignment = 1) {
  Bytes All;
  for (const Bytes& Piece : Pieces) {
    All.resize((All.size() + Alignment - 1) / Alignment * Alignment, 0xFF);
    All.insert(All.end(), Piece.begin(), Piece.end());
  }
  return All;
}

// Overwrites in place and never grows Data, so Offset and New must lie within it.
Bytes Patched(Bytes Data, UINTN Offset, const Bytes& New) {
  std::ranges::copy(New, Data.begin() + Offset);
  return Data;
}

Bytes Section(UINT8 Type, const Bytes& Body) {
  // The size includes the four header bytes: the five bytes of CODE make a section of 9.
  return Cat({Raw(EFI_COMMON_SECTION_HEADER{UINT32(4 + Body.size()), Type}), Body});
}

Bytes LargeSection(UINT8 Type, const Bytes& Body) {
  // The marker in the short size field says that the true size follows in 32 bits, which makes the
  // header 8 bytes long.
  return Cat({Raw(EFI_COMMON_SECTION_HEADER{EFI_SECTION_EXTENDED_SIZE, Type}), Raw(UINT32(8 + Body.size())), Body});
}

Bytes File(const EFI_GUID& Name, const Bytes& Body, UINT8 Type = EFI_FV_FILETYPE_DRIVER) {
  return Cat({Raw(EFI_FFS_FILE_HEADER{Name, 0, 0, Type, 0, UINT32(24 + Body.size()), 0xF8}), Body});
}

Bytes LargeFile(const EFI_GUID& Name, const Bytes& Body) {
  // The short size is 0 and the attribute points to the 64-bit size behind the header, hence 32
  // bytes instead of 24.
  const EFI_FFS_FILE_HEADER Header{Name, 0, 0, EFI_FV_FILETYPE_DRIVER, FFS_ATTRIB_LARGE_FILE, 0, 0xF8};
  return Cat({Raw(Header), Raw(UINT64{32 + Body.size()}), Body});
}

Bytes Volume(std::initializer_list<Bytes> Files) {
  // Files are aligned from the start of the body, and padding between them is filled by Cat.
  const Bytes Body = Cat(Files, FFS_FILE_ALIGNMENT);
  const EFI_FIRMWARE_VOLUME_HEADER Header{
      .FvLength = 72 + Body.size(), .Signature = EFI_FVH_SIGNATURE, .HeaderLength = 72};
  return Cat({Raw(Header), Bytes(16), Body});
}

Bytes Lzma(const Bytes& Data) {
  lzma_options_lzma Options;
  lzma_lzma_preset(&Options, 0);
  // The spare room is for data that packing makes longer, since the encoder has to finish in a
  // single call.
  Bytes Packed(Data.size() + 1024);
  lzma_stream Stream{Data.data(), Data.size(), 0, Packed.data(), Packed.size()};
  EXPECT_EQ(lzma_alone_encoder(&Stream, &Options), LZMA_OK);
  EXPECT_EQ(lzma_code(&Stream, LZMA_FINISH), LZMA_STREAM_END);
  Packed.resize(Stream.total_out);
  lzma_end(&Stream);
  // The encoder marks the length as unknown. The true one goes behind the property byte and the
  // four bytes of dictionary size, at offset 5.
  return Patched(Packed, 5, Raw(UINT64{Data.size()}));
}

Bytes Compressed(UINT8 Method, const Bytes& Data) {
  return Section(EFI_SECTION_COMPRESSION, Cat({Raw(EFI_COMPRESSION_SECTION{0, Method}), Data}));
}

Bytes Guided(const EFI_GUID& Kind, const Bytes& Sections, UINT16 DataOffset = 28) {
  // DataOffset counts from the start of the section: 4 bytes of common header, 20 of this one and
  // 4 more before the data make 28.
  return Section(EFI_SECTION_GUID_DEFINED, Cat({Raw(EFI_GUID_DEFINED_SECTION{Kind, DataOffset}), Bytes(4), Sections}));
}

Bytes Nested(const Bytes& Sections) { return Volume({File(OTHER, Sections, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE)}); }

// Believes the section, as the firmware's extractors do.
EFI_STATUS EFIAPI Extract(const EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* Input, void** Output, UINTN* Size,
                          UINT32*) {
  const auto* Start = static_cast<const UINT8*>(Input);
  // Nothing is checked here: an offset beyond the section would make the size wrap around. The
  // search has to refuse such a section before it calls an extractor.
  const UINT16 Offset = ByteReader{Start + 4, 20}.Read<EFI_GUID_DEFINED_SECTION>().DataOffset;
  *Size = ByteReader{Start, 4}.U24() - Offset;
  // The buffer passes to the caller, who has to free it.
  if (!(*Output = AllocPool(*Size))) return EFI_OUT_OF_RESOURCES;
  memcpy(*Output, Start + Offset, *Size);
  return EFI_SUCCESS;
}

bool FindsTheDriver(const Bytes& Image) {
  VolumeSearch Search;
  const auto Found = Search.FindSection(Image, FLASH_DRIVER_FILE, EFI_SECTION_PE32);
  EXPECT_TRUE(!Found || SameBytes(*Found, CODE));
  return Found.has_value();
}

struct VolumeSearchTest : testing::Test {
  VolumeSearchTest() {
    // Static, because the published pointer is used long after this constructor has returned.
    static EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL Extractor{Extract};
    PublishProtocol(&Extractor, CRC32_SECTION_GUID);
    // A working extractor under an unrelated GUID. The search must not use it merely because the
    // section names it.
    PublishProtocol(&Extractor, OTHER);
  }

  static Bytes InDriverFile(const Bytes& Sections) { return Volume({File(FLASH_DRIVER_FILE, Sections)}); }

  // Each member is built from those above it, so their order matters. Deep wraps the plain volume
  // in a section, LZMA, a compression section, a GUID-defined section and an outer volume.
  const Bytes Pe32 = Section(EFI_SECTION_PE32, CODE);
  const Bytes Driver = File(FLASH_DRIVER_FILE, Pe32);
  const Bytes Plain = Volume({Driver});
  const Bytes VolumeSection = Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, Plain);
  const Bytes Deep = Nested(Guided(CRC32_SECTION_GUID, Compressed(2, Lzma(VolumeSection))));
};

TEST_F(VolumeSearchTest, FindsTheDriverHoweverItIsPacked) {
  // The neighbours force padding: a raw section of 5 bytes puts the next at 8. The volume behind
  // another starts at 72 + 24 + 1 = 97, off the 4096 grid, so it is found only by the length of
  // the first.
  const std::pair<const char*, Bytes> Cases[] = {
      {"behind odd-sized neighbours",
       Volume({File(OTHER, {1}), File(FLASH_DRIVER_FILE, Cat({Section(EFI_SECTION_RAW, {1}), Pe32}, 4))})},
      {"at a multiple of 4096", Cat({Bytes(8192), Plain})},
      {"directly behind another volume", Cat({Volume({File(OTHER, {1})}), Plain})},
      {"large file and section",
       Volume({LargeFile(OTHER, {1}), LargeFile(FLASH_DRIVER_FILE, LargeSection(0x10, CODE))})},
      {"stored", InDriverFile(Compressed(EFI_NOT_COMPRESSED, Pe32))},
      {"behind a section that does not decompress", InDriverFile(Cat({Compressed(2, Bytes(40, 7)), Pe32}, 4))},
      {"longer than a step of the decoder",
       InDriverFile(Compressed(2, Lzma(Cat({Section(EFI_SECTION_RAW, Bytes(300'000)), Pe32}))))},
      {"nested volume in LZMA in a GUID-defined section", Deep},
  };
  for (const auto& [Name, Image] : Cases) EXPECT_TRUE(FindsTheDriver(Image)) << Name;
}

TEST_F(VolumeSearchTest, WhatIsMalformedIsNotFound) {
  // Offsets of the fields to break: the first two in the volume header, the next two in the file
  // header, the last in the LZMA header.
  constexpr UINTN LENGTH_AT = 32, EXTENDED_HEADER_AT = 52, FILE_SIZE_AT = 20, STATE_AT = 23, LZMA_SIZE_AT = 5;
  Bytes Endless = Pe32;
  // The driver really is at the bottom of these 5000 layers, so not finding it means that the
  // search gives up at some depth.
  for (int Level = 0; Level < 5000; ++Level) Endless = Compressed(EFI_NOT_COMPRESSED, Endless);
  const Bytes Packed = Lzma(Pe32);
  // Each image would yield the driver but for its one defect. Some hide a sound driver behind a
  // broken neighbour, which must stop the walk. A low size byte of 0xFF turns the 33 bytes of the
  // driver's file into 255, more than the volume holds.
  const std::pair<const char*, Bytes> Cases[] = {
      {"volume off the 4096 grid", Cat({Bytes(512), Plain})},
      {"volume of length 0", Patched(Plain, LENGTH_AT, Bytes(8))},
      {"volume longer than the image", Patched(Plain, LENGTH_AT, Bytes(8, 0xFF))},
      {"extended header outside", Patched(Plain, EXTENDED_HEADER_AT, {0xF0, 0xFF})},
      {"file of size 0", Volume({Patched(File(OTHER, {}), FILE_SIZE_AT, Bytes(3)), Driver})},
      {"file longer than the volume", Volume({Patched(Driver, FILE_SIZE_AT, {0xFF})})},
      {"behind the used area", Volume({Patched(File(OTHER, {}), STATE_AT, {0xFF}), Driver})},
      {"raw file", Volume({File(FLASH_DRIVER_FILE, Pe32, EFI_FV_FILETYPE_RAW)})},
      {"section of size 0", InDriverFile(Cat({Bytes(4), Pe32}))},
      {"section longer than the file", InDriverFile(Patched(Pe32, 0, {0xFF}))},
      {"nesting without end", InDriverFile(Endless)},
      {"GUID of another protocol", InDriverFile(Guided(OTHER, Pe32))},
      {"data outside the GUID-defined section", InDriverFile(Guided(CRC32_SECTION_GUID, Pe32, 500))},
      {"LZMA cut short", InDriverFile(Compressed(2, {Packed.begin(), Packed.begin() + 20}))},
      {"LZMA of four gigabytes", InDriverFile(Compressed(2, Patched(Packed, LZMA_SIZE_AT, Bytes(4, 0xFF))))},
  };
  for (const auto& [Name, Image] : Cases) EXPECT_FALSE(FindsTheDriver(Image)) << Name;
  // The peak covers all cases above, so a claimed length of four gigabytes must not lead to an
  // allocation of that size.
  EXPECT_LT(Host::PoolUsage().PeakBytes, 1u << 20);
}

TEST_F(VolumeSearchTest, SurvivesEachFailedAllocation) {
  bool Found = false;
  // Each pass lets one more allocation succeed, so the failure moves through every step of the
  // deepest image until the search gets through. The limit of 50 ends the loop if it never does.
  for (UINTN Successes = 0; !Found && Successes < 50; ++Successes) {
    Host::FailAllocations(Successes);
    Found = FindsTheDriver(Deep);
  }
  Host::FailAllocations(0, 0);
  EXPECT_TRUE(Found);
}

}  // namespace
