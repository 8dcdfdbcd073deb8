/*
 * Builds small NVAR images byte by byte and checks which data NvarGetVariable returns for a name
 * and GUID. Records lie end to end, and the search steps from one to the next by size until a head
 * matches, then follows its links to the newest version. The helpers give records of known length,
 * so a case can place a link or damage a byte by its offset.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "board/NvarImage.h"
#include "engine/variables/Nvar.h"
#include "tests/host/Variables.h"

namespace {

using Host::Bytes;

constexpr EFI_GUID GUID = "11223344-5566-7788-99AA-BBCCDDEEFF01"_guid;
// All 24 bits set means that no newer version follows.
constexpr UINT32 NONE = 0xFFFFFF;

Bytes operator+(Bytes Left, const Bytes& Right) {
  Left.insert(Left.end(), Right.begin(), Right.end());
  return Left;
}

const Bytes GuidBytes = Host::ToBytes(BytesOf(GUID));
const Bytes Name = {'S', 'e', 't', 0};

// The header is ten bytes: signature, 16-bit size, 24-bit link and flags. Only the low size byte
// is filled in, so a body can have at most 245 bytes. Next counts from the start of this record.
Bytes Record(UINT8 Flags, const Bytes& Body, UINT32 Next = NONE) {
  const UINT8 Size = 10 + Body.size();
  return Bytes{'N', 'V', 'A', 'R', Size, 0, UINT8(Next), UINT8(Next >> 8), UINT8(Next >> 16), Flags} + Body;
}

// 31 bytes long.
Bytes Head(UINT8 Data, UINT32 Next = NONE) { return Record(0x86, GuidBytes + Name + Bytes{Data}, Next); }
// 11 bytes long.
Bytes Version(UINT8 Data, UINT32 Next = NONE) { return Record(0x88, {Data}, Next); }

Bytes Checksummed(UINT8 Data, UINT8 Error) {
  Bytes Result = Record(0x96, GuidBytes + Name + Bytes{Data, 1, 0, 4, 0});
  // Sets the checksum byte so that size, flags and body add up to Error modulo 256; 0 makes the
  // record valid. The signature and the link are not part of the sum.
  Result.end()[-3] = Error - std::accumulate(Result.begin() + 9, Result.end(), Result[4]);
  return Result;
}

Bytes With(Bytes Image, UINTN Offset, UINT8 Value) {
  Image[Offset] = Value;
  return Image;
}

std::optional<Bytes> Find(ByteView Image, const CHAR16* Variable = u"Set", const EFI_GUID& Guid = GUID) {
  const auto Data = NvarGetVariable(Image, Variable, Guid);
  return Data ? std::optional{Host::ToBytes(*Data)} : std::nullopt;
}

TEST(Nvar, FindsTheNewestValidData) {
  // In the first case the link 31 leads to the second record, whose link 22 leads to offset 53,
  // past the unlinked 9. GUIDs given by index are counted back from the end of the image, so index
  // 2 lies 48 bytes before it.
  const struct {
    const char* What;
    Bytes Image;
    std::optional<Bytes> Expected;
  } Cases[] = {
      {"three versions", Head(1, 31) + Version(2, 22) + Version(9) + Version(3), Bytes{3}},
      {"a chain into damage", Head(1, 31) + Version(2, 11) + With(Version(3), 0, 'X'), Bytes{2}},
      {"a chain to the very end", Head(1, 31), Bytes{1}},
      {"the first of two heads", Head(1) + Head(2), Bytes{1}},
      {"GUID index 2", Record(0x82, Bytes{2} + Name + Bytes{1}) + GuidBytes + Bytes(32, 0xFF), Bytes{1}},
      {"a right checksum", Checksummed(1, 0), Bytes{1}},
      {"free space", Bytes(64, 0xFF) + Head(1), {}},
      {"no image", {}, {}},
      {"a size that ends the walk", With(Version(1), 4, 10) + Head(2), {}},
      {"a record cut short", With(Head(1), 4, 32), {}},
      {"a longer name", Record(0x86, GuidBytes + Bytes{'S', 'e', 't', 's', 0, 1}), {}},
      {"another GUID", With(Head(1), 25, 0), {}},
  };
  for (const auto& [What, Image, Expected] : Cases) EXPECT_EQ(Find(Image), Expected) << What;
}

TEST(Nvar, StepsOverRecordsThatAreNotValidHeads) {
  // A good head follows each record, and finding its 2 proves that the walk went on. A link of 30
  // still points inside the 31-byte record; 63 is one past the end of the 62-byte image. The last
  // header claims five bytes where three follow the name.
  const std::pair<const char*, Bytes> Cases[] = {
      {"superseded", With(Head(1), 9, 0x06)},
      {"erased", With(Head(1), 9, 0xFF)},
      {"data only", Version(1)},
      {"wrong signature", With(Head(1), 3, 'X')},
      {"wrong checksum", Checksummed(1, 1)},
      {"link into itself", Head(1, 30)},
      {"link out of the image", Head(1, 63)},
      {"name without a terminator", Record(0x86, GuidBytes + Bytes{'S', 'e', 't'})},
      {"GUID index outside the image", Record(0x82, Bytes{200} + Name + Bytes{1})},
      {"extended header larger than the record", Record(0x96, GuidBytes + Name + Bytes{0, 0xFF, 0xFF})},
      {"extended header over the name", Record(0x96, GuidBytes + Name + Bytes{0, 5, 0})},
  };
  for (const auto& [What, First] : Cases) EXPECT_EQ(Find(First + Head(2)), Bytes{2}) << What;
}

TEST(Nvar, ReadsWhatTheBoardWrites) {
  // More than 255 bytes, so the upper size byte is needed as well.
  const Bytes Large(500, 7);
  const ByteBuffer Image = Board::BuildNvarImage({{u"Grüße", GUID, Large}, {u"Set", GUID, Name}});
  EXPECT_EQ(Find(Image.Span(), u"Grüße"), Large);
  EXPECT_EQ(Find(Image.Span()), Name);
  // Too large for the 16-bit size field, so no image is built.
  EXPECT_TRUE(Board::BuildNvarImage({{u"Set", GUID, Bytes(0x10000)}}).Empty());
}

}  // namespace
