/*
 * Runs sample pictures through two families of decoders, one that yields bitmaps and one that
 * yields BLT buffers, and compares the pixels with reference files. ToBlt and Decode choose the
 * decoder by the kind of file, and WorstError reduces a comparison to one number that ToleranceOf
 * limits. The other tests spoil a good file or make allocations fail, and expect either a refusal
 * or the right picture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/canvas/codecs/BltPicture.h"
#include "platform/canvas/codecs/BmpFormat.h"
#include "platform/canvas/codecs/Decoders.h"
#include "tests/host/Memory.h"
#include "tests/support/Pictures.h"

namespace {

using Host::Bytes;

// Neither is a multiple of eight, so JPEG blocks are cut at the edges, and a 24-bit BMP row of 111
// bytes is padded to 112.
constexpr UINT32 WIDTH = 37, HEIGHT = 21;

// Of 255, in the worst channel of the worst pixel: the fast transform truncates at every step, which adds up in the
// corner of a block.
constexpr int JPEG_TOLERANCE = 16;

// Whatever is not a JPEG goes to the BMP decoder, so a PNG is refused here.
EFI_STATUS ToBlt(ByteView File, BltPicture& Picture) { return (IsJpeg(File) ? JpegToBlt : BmpToBlt)(File, Picture); }
EFI_STATUS ToBlt(ByteView File) {
  BltPicture Picture;
  return ToBlt(File, Picture);
}
Bitmap Decode(ByteView File) { return (IsJpeg(File) ? JpegDecodeRgb : IsPng(File) ? DecodePng : DecodeBmp)(File); }

// In any channel, from what another program decodes. AddedAlpha is for BLT pixels, which have none.
int WorstError(const void* Pixels, const std::string& Name, Pixel AddedAlpha = 0) {
  // The reference is raw pixels with straight alpha, four bytes each, and is premultiplied before
  // the comparison.
  const Bytes Reference = SamplePicture(Name + ".bgra");
  int Worst = 0;
  for (UINTN Index = 0; Index < WIDTH * HEIGHT; ++Index) {
    const Pixel Wanted = Premultiply(reinterpret_cast<const Argb*>(Reference.data())[Index]);
    const Pixel Found = static_cast<const Pixel*>(Pixels)[Index] | AddedAlpha;
    for (auto Channel : {AlphaOf, RedOf, GreenOf, BlueOf})
      Worst = std::max(Worst, std::abs(Channel(Wanted) - Channel(Found)));
  }
  return Worst;
}

// The comparison at the end turns into 1 for the 16-bit picture, which has to be reduced to eight
// bits, and into 0 for the others, which must match exactly.
int ToleranceOf(const std::string& Name) { return Name.ends_with(".jpg") ? JPEG_TOLERANCE : Name == "grey-16.png"; }

TEST(Codecs, BitmapsMatchWhatOtherProgramsDecode) {
  for (const std::string Name :
       {"1-bit.bmp", "4-bit.bmp", "8-bit.bmp", "24-bit.bmp", "32-bit.bmp", "long-header.bmp", "rgb.png", "grey-16.png",
        "palette.png", "interlaced-alpha.png", "444.jpg", "420.jpg"}) {
    const Bitmap Picture = Decode(SamplePicture(Name));
    ASSERT_EQ(Picture.Bounds(), (Rect{0, 0, WIDTH, HEIGHT})) << Name;
    // The pixels are read on from row 0, so this relies on rows that follow each other without a
    // gap.
    EXPECT_LE(WorstError(Picture.Row(0), Name), ToleranceOf(Name)) << Name;
    EXPECT_EQ(Picture.IsOpaque(), Name != "palette.png" && Name != "interlaced-alpha.png") << Name;
  }
}

TEST(Codecs, BltBuffersMatchWhatOtherProgramsDecode) {
  for (const std::string Name : {"1-bit.bmp", "24-bit.bmp", "444.jpg", "420.jpg", "restart.jpg"}) {
    BltPicture Picture;
    ASSERT_EQ(ToBlt(SamplePicture(Name), Picture), EFI_SUCCESS) << Name;
    ASSERT_EQ(std::pair(Picture.PixelWidth, Picture.PixelHeight), std::pair(WIDTH, HEIGHT));
    EXPECT_LE(WorstError(Picture.Blt, Name, OPAQUE_BLACK), ToleranceOf(Name)) << Name;
  }
}

TEST(Codecs, CallersBufferIsMeasuredUsedAndKept) {
  for (const std::string Name : {"24-bit.bmp", "420.jpg"}) {
    std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Own(WIDTH * HEIGHT);
    // One byte short: 37 * 21 * 4 = 3108 are needed and 3107 offered. The refusal writes the
    // needed size into the picture, so the same call then succeeds.
    BltPicture Picture{Own.data(), Own.size() * sizeof(Pixel) - 1};
    EXPECT_EQ(ToBlt(SamplePicture(Name), Picture), EFI_BUFFER_TOO_SMALL);
    ASSERT_EQ(Picture.BltSize, Own.size() * sizeof(Pixel));
    EXPECT_EQ(ToBlt(SamplePicture(Name), Picture), EFI_SUCCESS);
    EXPECT_LE(WorstError(Own.data(), Name, OPAQUE_BLACK), ToleranceOf(Name));
  }
}

TEST(Codecs, UnsupportedKindsAreRefused) {
  for (const char* Name : {"422.jpg", "grey.jpg", "progressive.jpg", "compressed.bmp"}) {
    EXPECT_EQ(ToBlt(SamplePicture(Name)), EFI_UNSUPPORTED) << Name;
    EXPECT_FALSE(Decode(SamplePicture(Name))) << Name;
  }
}

TEST(Codecs, TruncatedFilesAreRefused) {
  // The number is how many bytes at the end are left out of the test, because a file without them
  // may still decode. With 0, even the loss of the last byte has to be noticed.
  for (const auto& [Name, Trailer] : {std::pair{"4-bit.bmp", 0}, {"420.jpg", 2}, {"palette.png", 24}}) {
    const Bytes File = SamplePicture(Name);
    for (UINTN Size = 0; Size < File.size() - Trailer; ++Size) {
      const Bytes Start(File.begin(), File.begin() + Size);
      ASSERT_FALSE(Decode(Start)) << Name << " cut to " << Size;
      ASSERT_EQ(ToBlt(Start), EFI_UNSUPPORTED) << Name << " cut to " << Size;
    }
  }
}

TEST(Codecs, LyingBmpHeadersAreRefused) {
  using Edit = void (*)(BMP_HEADER&, UINT32 FileSize);
  // Each edit spoils one field: a negative height, a huge width, an unknown depth, pixels beyond
  // the end, and a header so long that 14 + FileSize - 30 leaves 16 bytes for colours, four of
  // them.
  for (const Edit Spoil : std::initializer_list<Edit>{
           [](BMP_HEADER&Header, UINT32) { Header.PixelHeight = -HEIGHT; },
           [](BMP_HEADER&Header, UINT32) { Header.PixelWidth = 0x80000000; },
           [](BMP_HEADER&Header, UINT32) { Header.BitPerPixel = 2; },
           [](BMP_HEADER&Header, UINT32) { Header.ImageOffset = UINT32_MAX; },
           [](BMP_HEADER&Header, UINT32 FileSize) { Header.HeaderSize = FileSize - 30; },  // four colours are left
       }) {
    Bytes File = SamplePicture("8-bit.bmp");
    Spoil(*reinterpret_cast<BMP_HEADER*>(File.data()), File.size());
    EXPECT_EQ(ToBlt(File), EFI_UNSUPPORTED);
  }
}

// Joins the segment that follows the first one with this marker to it.
void JoinSegments(Bytes& File, UINT8 Marker) {
  const Bytes Start{0xFF, Marker};
  const auto First = std::search(File.begin(), File.end(), Start.begin(), Start.end());
  // A segment's length counts its own two bytes but not the marker before it.
  const auto Second = First + 2 + (First[2] << 8 | First[3]);
  // One length field goes away, so two segments of 67 become one of 132. The next segment is
  // joined whatever its kind, so the caller has to know that it has the same marker.
  const int Length = (Second - First - 2) + (Second[2] << 8 | Second[3]) - 2;
  First[2] = Length >> 8;
  First[3] = Length;
  File.erase(Second, Second + 4);
}

TEST(Codecs, JpegMarkerRules) {
  // Two bytes of start marker and 18 of the JFIF segment.
  constexpr int AfterJfif = 20;
  const auto Insert = [](Bytes Added) {
    return [=](Bytes& File) { File.insert(File.begin() + AfterJfif, Added.begin(), Added.end()); };
  };
  // The decoders differ in what they forgive. The one for BLT buffers does without the JFIF
  // segment and the restart markers; the one for bitmaps passes over stray bytes and unknown
  // markers.
  const struct {
    const char* What;
    std::function<void(Bytes&)> Edit;
    bool AsLogo, AsPicture;
  } Cases[] = {
      {"markers inside a comment", Insert({0xFF, 0xFE, 0, 8, 0xFF, 0xC4, 0xFF, 0xDD, 0xFF, 0xD9}), true, true},
      {"one segment for each kind of table",
       [](Bytes& File) {
         // Three joins make one of the four Huffman segments, where the single join of the next
         // case leaves three.
         for (const UINT8 Marker : {0xDB, 0xC4, 0xC4, 0xC4}) JoinSegments(File, Marker);
       },
       true, true},
      {"three Huffman segments", [](Bytes& File) { JoinSegments(File, 0xC4); }, false, false},
      {"no JFIF segment", [](Bytes& File) { File.erase(File.begin() + 2, File.begin() + AfterJfif); }, true, false},
      {"a restart interval without markers", Insert({0xFF, 0xDD, 0, 4, 0, 1}), true, false},
      {"a stray byte", Insert({0x42}), false, true},
      {"an unknown marker", Insert({0xFF, 0xDC, 0, 4, 0, 0}), false, true},
      {"a segment shorter than its length field", Insert({0xFF, 0xFE, 0, 1}), false, false},
  };
  for (const auto& Case : Cases) {
    Bytes File = SamplePicture("444.jpg");
    Case.Edit(File);
    EXPECT_EQ(ToBlt(File), Case.AsLogo ? EFI_SUCCESS : EFI_UNSUPPORTED) << Case.What;
    const Bitmap Picture = JpegDecodeRgb(File);
    ASSERT_EQ(static_cast<bool>(Picture), Case.AsPicture) << Case.What;
    // An edit that is accepted must not change the picture either.
    EXPECT_TRUE(!Picture || WorstError(Picture.Row(0), "444.jpg") <= JPEG_TOLERANCE) << Case.What;
  }
}

TEST(Codecs, PngSurvivesEachFailedAllocation) {
  const Bytes File = SamplePicture("interlaced-alpha.png");
  // Each round that hits its failure adds one to the count, so after round n it is n + 1. A
  // decoder with three allocations fails in rounds 0 to 2; in round 3 the count is still 3, and
  // the loop ends.
  for (UINTN Successes = 0;; ++Successes) {
    Host::FailAllocations(Successes, 1);
    const Bitmap Picture = DecodePng(File);
    EXPECT_TRUE(!Picture || WorstError(Picture.Row(0), "interlaced-alpha.png") == 0);
    if (Host::PoolUsage().InjectedFailures == Successes) break;
  }
}

}  // namespace
