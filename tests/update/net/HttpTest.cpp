/*
 * Runs the HTTP client against scripted server answers, from the request over the parsing and
 * inflating of the response to the unpacked image, its copy on USB drives and the release index.
 * Serve sets the answer and opens a new connection, and Download or GET_Idx then makes the request
 * on it. An answer is a list of segments that arrive one after another, so a test can cut it
 * anywhere, let it stall or end it.
 */
#include <gtest/gtest.h>

#include "platform/base/Text.h"
#include "tests/host/Drives.h"
#include "tests/host/Machine.h"
#include "tests/support/Network.h"
#include "update/net/http/Http.h"
#include "update/net/http/HttpResponse.h"

namespace {

using Segments = std::deque<std::string>;

class HttpTest : public testing::Test {
 protected:
  // Each on a connection of its own.
  void Serve(Segments Answer) {
    // The answer is captured by value, because the handler is called long after Serve has
    // returned.
    Net.OnRequest = [=, this](const std::string& Request) {
      LastRequest = Request;
      return Answer;
    };
    ASSERT_EQ(HTTPInit(nullptr, Instance.Out(), &gStationAddress, &gStationAddress), EFI_SUCCESS);
    ASSERT_EQ(HTTPConnect(nullptr, Net.Controller, nullptr, Instance.Get()), EFI_SUCCESS);
  }

  EFI_STATUS Download(bool Unzip = false, const char* Path = "/a.zip") {
    TOVU_DOWNLOAD_PROTOCOL This{Instance.Get()};
    UINT8* Rom = nullptr;
    UINT64 Size = 0;
    const EFI_STATUS Status = Download_File(&This, "host", Path, Unzip, true, &Rom, &Size);
    // A failed download leaves the pointer null and the size 0, which gives an empty image.
    Image.assign(Rom, Rom + Size);
    return Status;
  }

  Host::Network Net;
  PoolPtr<HTTP_INSTANCE> Instance;
  std::string LastRequest, Image;
};

TEST_F(HttpTest, SendsTheExactRequestAndReusesTheConnection) {
  // The cuts fall inside the status code, a field name, the blank line and the body. The field
  // name is in lower case and has no space after its colon, which must not matter.
  Serve({"HTTP/1.1 2", "00 OK\r\ncontent-le", "ngth:5\r\n\r", "\nab", "cde"});
  for (int Round = 0; Round < 2; ++Round) {
    ASSERT_EQ(Download(), EFI_SUCCESS);
    EXPECT_EQ(AsAscii(Instance->ZipRom), "abcde");
  }
  EXPECT_EQ(LastRequest,
            "GET /a.zip HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: host\r\nConnection: "
            "Keep-Alive\r\n\r\n");
  // A line break in the path would add a field of its own to the request, so the path is refused.
  EXPECT_EQ(Download(false, "/a\r\nX: y"), HTTP_FAILURE);
  EXPECT_EQ(HTTPDisconnect(nullptr, Instance.Get()), EFI_SUCCESS);
  EXPECT_EQ(Net.OpenChildren(), 0u);
}

TEST_F(HttpTest, AnyOtherResponseFailsInBoundedTime) {
  const std::string Ok = "HTTP/1.1 200 OK\r\n";
  // A response needs status 200, a length above 0 and within the limit, and at most one known
  // encoding. The limit also holds for the inflated size, which one case exceeds by a single byte.
  // An empty last segment closes the connection. Without it the server just falls silent, and the
  // download runs into its time limit.
  const std::pair<Segments, EFI_STATUS> Cases[] = {
      {{"HTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx"}, HTTP_FAILURE},
      {{Ok + "\r\nx"}, HTTP_FAILURE},
      {{Ok + "Content-Length: 0\r\n\r\n"}, HTTP_FAILURE},
      {{Ok + "Content-Length: 99999999999\r\n\r\n"}, HTTP_FAILURE},
      {{Ok + "Content-Length: 1\r\nContent-Encoding: gzip\r\n\r\nx"}, HTTP_FAILURE},
      {{Ok + "Content-Length: 1\r\nContent-Encoding: br\r\n\r\nx"}, HTTP_FAILURE},
      {{Host::HttpOk(Host::Deflated("abc", 15), "Content-Encoding: gzip\r\nContent-Encoding: deflate\r\n")},
       HTTP_FAILURE},
      {{Host::HttpOk(Host::Deflated("abc", 31).substr(0, 8), "Content-Encoding: gzip\r\n")}, HTTP_FAILURE},
      {{Host::HttpOk(Host::Deflated(std::string(MaxDownloadSize + 1, 'z'), 31), "Content-Encoding: gzip\r\n")},
       HTTP_FAILURE},
      {{Ok + "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\nx"}, HTTP_FAILURE},
      {{Ok + std::string(20000, 'x')}, HTTP_FAILURE},
      {{Ok + "Content-Length: 9\r\n\r\nx", ""}, EFI_CONNECTION_FIN},
      {{Ok + "Content-Length: 9\r\n\r\nx"}, EFI_TIMEOUT},
  };
  for (const auto& [Answer, Status] : Cases) {
    // Cut to 80 characters, since one of the answers has 20000 in its header.
    SCOPED_TRACE(Answer.front().substr(0, 80));
    Serve(Answer);
    EXPECT_EQ(Download(), Status);
    EXPECT_TRUE(Instance->ZipRom.Empty());
  }
}

TEST_F(HttpTest, ProgressCountsBodyBytesAsTheyComeWhileTheDownloadRuns) {
  const auto Progress = [] {
    std::pair<UINT64, UINT64> Counters;
    GetDownloadProgress(nullptr, &Counters.first, &Counters.second);
    return Counters;
  };
  const std::string Packed = Host::Deflated(std::string(5000, 'p'), 31);
  // The counters are the announced length and the bytes received, here 2 + 1 = 3 of 9. A
  // compressed body is counted as it arrives, so 10 packed bytes count as 10, whatever they
  // inflate to.
  const std::pair<Segments, std::pair<UINT64, UINT64>> Cases[] = {
      {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nab", "c"}, {9, 3}},
      {{"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(Packed.size()) + "\r\n\r\n" +
        Packed.substr(0, 10)},
       {Packed.size(), 10}},
  };
  for (const auto& [Answer, Counted] : Cases) {
    Serve(Answer);
    // The download runs beside the test, so the counters can be read halfway. The body never gets
    // complete, and once the download has given up both counters are 0 again.
    Host::Start([&] { Download(); });
    Host::RunUntil([&] { return Progress() == Counted; });
    Host::Finish();
    EXPECT_EQ(Progress(), (std::pair<UINT64, UINT64>{}));
  }
}

TEST_F(HttpTest, ACompressedBodyIsInflatedForTheIndexAndTheArchive) {
  std::string Content;
  for (UINT64 Number = 0; Number < 50000; ++Number) Content += std::to_string(Number * Number % 9973);
  // The numbers are zlib window bits: 31 adds a gzip wrapper, 15 a zlib one and -15 none. Servers
  // send both of the last two as deflate, so both must work, and the case of the name must not
  // matter.
  const std::pair<const char*, int> Encodings[] = {{"gzip", 31}, {"deflate", 15}, {"Deflate", -15}};
  for (const auto& [Name, WindowBits] : Encodings) {
    SCOPED_TRACE(WindowBits);
    const std::string Fields = "Content-Encoding: " + std::string(Name) + "\r\n";
    Serve({Host::HttpOk(Host::Deflated(Host::ZipOf("NEW.CAP", Content), WindowBits), Fields)});
    ASSERT_EQ(Download(true), EFI_SUCCESS);
    EXPECT_EQ(Image, Content);

    Serve({Host::HttpOk(Host::Deflated("<version>1700\r\n<release-date>1/2/2020\r\n<path>/a/b.zip\r\n", WindowBits),
                        Fields)});
    ASSERT_EQ(GET_Idx(nullptr, Instance.Get(), "host", "/i.idx"), EFI_SUCCESS);
    EXPECT_EQ(Instance->IdexDataptr[0].Version, 1700u);
  }
}

TEST_F(HttpTest, ADamagedArchiveGivesNoImage) {
  std::string Content;
  for (UINT64 Number = 0; Number < 50000; ++Number) Content += std::to_string(Number * Number % 9973);
  // The 300 characters of the name need both bytes of its length field. The undamaged archive is
  // unpacked first, so the failures below come from the damage alone.
  const std::string Zip = Host::ZipOf(std::string(300, 'n'), Content);
  Serve({Host::HttpOk(Zip)});
  ASSERT_EQ(Download(true), EFI_SUCCESS);
  EXPECT_EQ(Image, Content);

  // Offsets into the local file header of the archive. 21 and 27 are the high bytes of their
  // fields, so a change there makes the size or the name length huge. The packed data starts at 30
  // + 300 = 330, so 1000 lies inside it.
  enum : UINTN { Crc = 14, CompressedSize = 21, Size = 22, NameLength = 27, Data = 1000 };
  for (const UINTN Offset : {Crc, CompressedSize, Size, NameLength, Data}) {
    std::string Damaged = Zip;
    Damaged[Offset] ^= 0x7F;
    Serve({Host::HttpOk(Damaged)});
    EXPECT_EQ(Download(true), EFI_CRC_ERROR) << Offset;
    EXPECT_TRUE(Image.empty());
  }
}

TEST_F(HttpTest, ACopyGoesToTheUsbDrivesOnlyUnderAPlainCapsuleNameThatNoOtherFileHas) {
  auto& Stick = Host::AddDrive({.IsUsb = true});
  // Too small for the nine bytes of FRESH.CAP, and no part of the file may stay behind.
  auto& Full = Host::AddDrive({.IsUsb = true, .Capacity = 4});
  auto& Disk = Host::AddDrive({.IsUsb = false});
  const Host::Bytes Users(100, 'o');
  Stick.PutFile(u"\\NEW.CAP", Users);
  // NEW.CAP belongs to another file already, and FRESH.CAP comes twice but is stored once. The
  // last three have another extension or a path in the name. The download succeeds in every case,
  // with or without a copy.
  for (const char* Name : {"NEW.CAP", "FRESH.CAP", "FRESH.CAP", "notes.txt", "..\\UP.CAP", "EFI/BOOT.cap"}) {
    Serve({Host::HttpOk(Host::ZipOf(Name, Name))});
    EXPECT_EQ(Download(true), EFI_SUCCESS);
  }
  EXPECT_EQ(Stick.File(u"\\NEW.CAP"), Users);
  EXPECT_EQ(Stick.File(u"\\FRESH.CAP"), (Host::Bytes{'F', 'R', 'E', 'S', 'H', '.', 'C', 'A', 'P'}));
  EXPECT_EQ(Stick.Files().size(), 2u);
  EXPECT_TRUE(Full.Files().empty());
  EXPECT_TRUE(Disk.Files().empty());
}

TEST_F(HttpTest, TheIndexPutsTheNewestCompleteReleaseFirst) {
  // The tab before the date and the x before the path tag must not disturb the parser. An empty
  // path gives a release that is incomplete and must not be chosen.
  const auto Release = [](const std::string& Version, const std::string& Path) {
    return "<version> " + Version + "\r\n<release-date>\t23/08/2016\r\n" + (Path.empty() ? "" : "x<path>" + Path);
  };
  std::string Twenty;
  // Twenty releases fill the index, so version 2 behind them is not considered and version 1 stays
  // first.
  for (int Count = 0; Count < 20; ++Count) Twenty += Release("1", "/a/old.zip\r\n");
  const struct {
    std::string Index;
    UINT64 Version;
    TextView Directory, Name;
  } Cases[] = {
      {Release("1501", "/a/1.zip\r\n") + Release("1607", "\\b\\c\\2.zip\r\n") + Release("1505", "/a/3.zip\r\n"), 1607,
       u"\\b\\c", u"2.zip"},
      {Release("1700", "") + Release("1701", "none\r\n") + Release("1600", " /a/b.zip"), 1600, u"/a", u"b.zip"},
      {Twenty + Release("2", "/a/new.zip\n"), 1, u"/a", u"old.zip"},
  };
  for (const auto& Case : Cases) {
    Serve({Host::HttpOk(Case.Index)});
    ASSERT_EQ(GET_Idx(nullptr, Instance.Get(), "host", "/i.idx"), EFI_SUCCESS);
    const INDEX_ENTRY& First = Instance->IdexDataptr[0];
    EXPECT_EQ(First.Version, Case.Version);
    EXPECT_TRUE(ViewOf(First.ROMPath) == Case.Directory && ViewOf(First.Name) == Case.Name) << Case.Version;
    // The year is kept as its last two digits, so 2016 becomes 16.
    EXPECT_EQ(std::tuple(First.Day, First.Month, First.Year), std::tuple(23, 8, 16));
  }
}

TEST(StrToIPv4, WritesOnlyADottedAddress) {
  constexpr EFI_IPv4_ADDRESS Untouched = {9, 9, 9, 9};
  const std::pair<const CHAR16*, EFI_IPv4_ADDRESS> Cases[] = {
      {u" 255.0.1.2 x", {255, 0, 1, 2}}, {u"1.2.3.256", Untouched}, {u"1.2.3", Untouched}, {u"1.2.3.4x", Untouched}};
  for (const auto& [Text, Expected] : Cases) {
    EFI_IPv4_ADDRESS Address = Untouched;
    // The status is a success even for a text that is no address. A caller can tell only by the
    // address, which then keeps its old value. A space may stand before the address, and what
    // follows a space behind it is ignored.
    EXPECT_EQ(StrToIPv4(Text, &Address), EFI_SUCCESS);
    EXPECT_EQ(Address, Expected);
  }
}

}  // namespace
