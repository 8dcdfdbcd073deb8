/*
 * Checks how file names choose a volume and how streams read and seek. A stream over bytes in
 * memory must behave like one over a file, apart from the status of a seek beyond the end. Reads
 * are all or nothing: a request that cannot be met in full returns 0.
 */
#include <gtest/gtest.h>

#include "gui/port/FileStream.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/LoadedImage.h"
#include "tests/host/Drives.h"

namespace {

ByteView Ascii(std::string_view Text) { return BytesAt(Text.data(), Text.size()); }

std::string ContentsOf(std::optional<FileStream> Stream) {
  ByteBuffer Storage;
  // Storage has to outlive the view, so the text is copied out before the function returns. "none"
  // differs from the contents of all files used here.
  const ByteView Bytes = Stream ? Stream->Contents(Storage) : Ascii("none");
  return {Bytes.begin(), Bytes.end()};
}

TEST(FileLayer, NamesLeadToTheRightVolume) {
  Host::Drive &First = Host::AddDrive(), &Own = Host::AddDrive(), &Last = Host::AddDrive({.Label = u"MY STICK"});
  // Makes the second drive the one that the program was loaded from, which a path without a volume
  // tries first.
  ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->DeviceHandle = Own.Handle;
  First.PutFile(u"\\all", Ascii("first"));
  Own.PutFile(u"\\all", Ascii("own"));
  Last.PutFile(u"\\all", Ascii("last"));
  Last.PutFile(u"\\dir\\one", Ascii("last"));

  // Such a path goes on to the other volumes, so dir\one is found on the last. With fsN: the
  // search stays on that volume, counted from 0. 18446744073709551616 is 2^64 and must not wrap to
  // volume 0, where the file exists.
  for (const auto& [Name, Expected] : {std::pair{"file://all", "own"},
                                       {"FILE://all", "own"},
                                       {"file:/all", "none"},
                                       {"file://dir\\one", "last"},
                                       {"file://FS2:\\all", "last"},
                                       {"file://fs0:\\dir\\one", "none"},
                                       {"file://fs3:\\all", "none"},
                                       {"file://fs18446744073709551616:\\all", "none"},
                                       {"droidsans.ttf", "none"}}) {
    EXPECT_EQ(ContentsOf(FileStreamOpen(Name)), Expected) << Name;
  }
  // Labels match from their start, with an underscore for the space: MY is enough, but MY_STICKS
  // is longer than the label.
  for (const auto& [Name, Opens] : {std::pair{"MY_STICK:\\dir\\one", true},
                                    {"MY:\\dir\\one", true},
                                    {"MY_STICKS:\\all", false},
                                    {"fs0", false},
                                    {"", false}}) {
    EXPECT_EQ(FileHandle::Open(Name, EFI_FILE_MODE_READ).has_value(), Opens) << Name;
  }
  // The built-in font needs its exact spelling; the lower-case name above finds nothing.
  EXPECT_GT(ContentsOf(FileStreamOpen("DroidSans.ttf")).size(), 10'000U);
}

TEST(FileLayer, ReadsAreWholeAndSeeksStayInside) {
  const ByteView Digits = Ascii("0123456789");
  Host::AddDrive().PutFile(u"\\digits", Digits);
  std::pair<FileStream, EFI_STATUS> Cases[] = {{FileStream{Digits}, EFI_INVALID_PARAMETER},
                                               {FileStreamOpen("file://digits").value(), EFI_NOT_FOUND}};
  for (auto& [Stream, BeyondEnd] : Cases) {
    UINT8 Buffer[6];
    // Position 10 is the end itself and still allowed; one step further is not.
    EXPECT_EQ(Stream.Seek(10, SeekOrigin::Start), EFI_SUCCESS);
    EXPECT_EQ(Stream.Seek(1, SeekOrigin::Current), BeyondEnd);
    EXPECT_NE(Stream.Seek(1, SeekOrigin::End), EFI_SUCCESS);
    EXPECT_EQ(Stream.Seek(5, SeekOrigin::Start), EFI_SUCCESS);
    // Five bytes are left for a buffer of six. The refused read must not move the position, or the
    // next one would not start at '5'.
    EXPECT_EQ(Stream.Read(Buffer), 0U);
    EXPECT_EQ(Stream.Read({Buffer, 5}), 5U);
    EXPECT_EQ(Buffer[0], '5');
  }
}

TEST(FileLayer, AShortReadIsAFailure) {
  Host::Drive& Stick = Host::AddDrive();
  Stick.PutFile(u"\\file", Ascii("0123456789"));
  auto Stream = FileStreamOpen("file://file");
  Stick.PutFile(u"\\file", Ascii("0123"));
  UINT8 Buffer[10];
  // The file shrank from ten bytes to four under the open stream, and those four must not pass as
  // a result.
  EXPECT_EQ(Stream.value().Read(Buffer), 0U);
}

}  // namespace
