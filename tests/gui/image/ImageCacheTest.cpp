#include <gtest/gtest.h>

#include <algorithm>

#include "artwork/Cursors.h"
#include "board/Services.h"
#include "gui/image/ImageCache.h"
#include "platform/base/Protocol.h"
#include "tests/host/Drives.h"
#include "tests/host/Memory.h"
#include "tests/support/Pictures.h"

namespace {

constexpr EFI_GUID SOME_GUID = "0F6B1C52-7A3E-4D19-8C44-52E9A7D0B316"_guid;

ImageCache& Cache() { return ImageCache::Instance(); }

TEST(ImageCache, DecodesEachKindFromEachSourceOnce) {
  ASSERT_EQ(Board::InstallPictures(), EFI_SUCCESS);
  Host::AddVolumeSection(SOME_GUID, SamplePicture("420.jpg"));
  Host::AddDrive().PutFile(u"\\a.bmp", SamplePicture("8-bit.bmp"));
  const auto Fetch = [] {
    return std::array{Cache().GetById(SETUP_PICTURE_PACKAGE, PICTURE_CURSOR_ARROW), Cache().GetById(SOME_GUID, 0),
                      Cache().GetByPath("file://a.bmp")};
  };
  const auto First = Fetch();
  ASSERT_EQ(std::ranges::count(First, nullptr), 0);
  EXPECT_EQ(First[0]->Width(), 32);
  EXPECT_EQ(First[1]->Width(), 37);
  EXPECT_GT(std::ranges::count_if(First[0]->Pixels(), AlphaOf), 100);

  // Later requests must not touch the pool at all, so nothing can have been decoded again.
  const UINTN Requests = Host::PoolUsage().Requests;
  EXPECT_EQ(Fetch(), First);
  // An id other than 0 decides here: the GUID belongs to another picture, yet the cursor is found.
  // With id 0 the GUID counts.
  EXPECT_EQ(Cache().GetById(SOME_GUID, PICTURE_CURSOR_ARROW), First[0]);
  EXPECT_EQ(Host::PoolUsage().Requests, Requests);
}

TEST(ImageCache, AnswersThePlaceholderAndTriesAgain) {
  Host::Drive& Stick = Host::AddDrive();
  Stick.PutFile(u"\\invalid.png", SamplePicture("rgb.png"));
  Host::Bytes Damaged = SamplePicture("rgb.png");
  // One flipped bit is enough for the decoder to refuse the file.
  Damaged[Damaged.size() / 2] ^= 1;
  Stick.PutFile(u"\\late.png", Damaged);
  Stick.PutFile(u"\\empty.png", {});
  const Bitmap* Placeholder = Cache().GetByPath("file://invalid.png");
  ASSERT_NE(Placeholder, nullptr);

  for (const std::string& Path : {std::string{"file://late.png"},
                                  {"file://empty.png"},
                                  {"file://absent.png"},
                                  {""},
                                  "file://" + std::string(300, 'x')}) {
    EXPECT_EQ(Cache().GetByPath(Path.c_str()), Placeholder) << Path;
  }
  // This test installs no pictures and adds no section, so neither source can answer.
  EXPECT_EQ(Cache().GetById(SETUP_PICTURE_PACKAGE, PICTURE_CURSOR_ARROW), Placeholder);
  EXPECT_EQ(Cache().GetById(SOME_GUID, 0), Placeholder);
  EXPECT_EQ(Cache().SetPixels(nullptr, 4, 1, 1, SOME_GUID), Placeholder);

  Stick.PutFile(u"\\late.png", SamplePicture("rgb.png"));
  // The contents equal those of the placeholder, so it is the address that tells whether the file
  // itself was loaded.
  EXPECT_NE(Cache().GetByPath("file://late.png"), Placeholder);
}

TEST(ImageCache, AsksForSequencesByFrame) {
  // Static, because the provider's functions are plain pointers and their lambdas cannot capture.
  static std::optional<INT64> Frame;
  // Both claim success without a buffer.
  static PICTURE_PROVIDER_PROTOCOL Provider{
      .GetPicture =
          [](const EFI_GUID*, UINT16, const void**, UINTN* Size) EFIAPI {
            // Clears the record, or a picture asked for in the ordinary way would seem to have the
            // frame of the case before.
            Frame.reset();
            *Size = 100;
            return EFI_SUCCESS;
          },
      .GetFrame =
          [](const EFI_GUID*, UINT16, UINTN Count, INT64 Index, const void**, UINTN*) EFIAPI {
            EXPECT_EQ(Count, 28U);
            Frame = Index;
            return EFI_SUCCESS;
          }};
  PublishProtocol(&Provider);
  // Ids 2385 to 2414 are frames 0 to 29, and 2415 to 2444 count from 0 again. 2384, one before the
  // first, asks for frame -1, while 2383 and 2445 ask for no frame.
  const std::pair<UINT16, std::optional<INT64>> Cases[] = {{2384, -1}, {2383, {}}, {2385, 0}, {2414, 29},
                                                           {2415, 0},  {2444, 29}, {2445, {}}};
  for (const auto& [Id, Expected] : Cases) {
    // This test provides no invalid.png, so a failed request has no placeholder to fall back on
    // and gives null.
    EXPECT_EQ(Cache().GetById(SETUP_PICTURE_PACKAGE, Id), nullptr);
    EXPECT_EQ(Frame, Expected) << Id;
  }
}

TEST(ImageCache, PixelsAreBoundedAndReplacedInPlace) {
  const Pixel Pixels[] = {1, 2, 3};
  const Bitmap* Picture = Cache().SetPixels(Pixels, sizeof(Pixels), 2, 1, SOME_GUID);
  EXPECT_TRUE(std::ranges::equal(Picture->Pixels(), std::array{1U, 2U}));
  // The bitmap is reused, so pointers held elsewhere stay good and show the new size. Three pixels
  // for four places leave the last one 0; in the first call the third pixel did not fit and was
  // ignored.
  EXPECT_EQ(Cache().SetPixels(Pixels, sizeof(Pixels), 2, 2, SOME_GUID), Picture);
  EXPECT_TRUE(std::ranges::equal(Picture->Pixels(), std::array{1U, 2U, 3U, 0U}));
}

TEST(ImageCache, SurvivesEachFailedAllocation) {
  Host::AddDrive().PutFile(u"\\a.jpg", SamplePicture("444.jpg"));
  const Bitmap* Picture = nullptr;
  // Each round lets one more allocation succeed, which moves the failure through loading and
  // decoding step by step. A failed try must give null and leave nothing behind that spoils the
  // next.
  for (UINTN Successes = 0; !Picture && Successes < 100; ++Successes) {
    Host::FailAllocations(Successes);
    Picture = Cache().GetByPath("file://a.jpg");
  }
  EXPECT_NE(Picture, nullptr);
}

}  // namespace
