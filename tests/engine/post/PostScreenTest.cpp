#include <gmock/gmock.h>

#include <numeric>

#include "engine/boot/launch/Launch.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/handshake/VersionStrings.h"
#include "engine/post/logo/Bgrt.h"
#include "engine/post/logo/Pictures.h"
#include "engine/post/screen/PostManager.h"
#include "engine/post/screen/PostMessages.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/text/TextScreen.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/canvas/codecs/BltPicture.h"
#include "platform/canvas/codecs/BmpWriter.h"
#include "platform/services/BoardItemControl.h"
#include "platform/services/FirmwareVersion.h"
#include "platform/uefi/AcpiTable.h"
#include "strings/Post.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/Isolation.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Reports.h"
#include "tests/host/Screen.h"
#include "tests/host/Volumes.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"
#include "tests/support/Pictures.h"
#include "tests/support/Post.h"

namespace {

using namespace Host;

constexpr UINT32 Red = 0xFF0000, Silver = 0xC0C0C0, PromptGrey = 0x989898;
POST_MANAGER_PROTOCOL& Post = PostManagerInterface;

Bytes RedBmp(UINT32 Width, UINT32 Height) {
  const std::vector<BLT_PIXEL> Pixels(Width * Height, BLT_PIXEL{0, 0, 0xFF, 0});
  Bytes File(BmpFileSize(Width, Height));
  BltToBmp(Pixels.data(), Width, Height, File.data());
  return File;
}

// Left, top, width and height of the smallest rectangle that holds every pixel of the colour.
using AREA = std::array<UINTN, 4>;
AREA AreaOf(UINT32 Color) {
  const Resolution Screen = DisplayResolution();
  const auto Pixels = FrameBuffer();
  UINTN Left = SIZE_MAX, Top = SIZE_MAX, Right = 0, Bottom = 0;
  for (UINTN Index = 0; Index < Pixels.size(); ++Index) {
    if ((std::bit_cast<UINT32>(Pixels[Index]) & 0xFFFFFF) != Color) continue;
    const UINTN X = Index % Screen.Width, Y = Index / Screen.Width;
    Left = std::min(Left, X), Right = std::max(Right, X + 1), Top = std::min(Top, Y), Bottom = Y + 1;
  }
  return Right ? AREA{Left, Top, Right - Left, Bottom - Top} : AREA{};
}

void PowerOnWith(QUIET_BOOT_MODE Mode, const Bytes& Logo) {
  SetPasswordRecord(u"", u"", Mode);
  StartDriverOnBoard();
  AddVolumeSection(LOGO_FILE, Logo);
  AddVolumeSection(TEXT_SCREEN_LOGO_FILE, RedBmp(10, 40));  // three rows
}

void AddEdid(Resolution Native, UINT32 Size = 128) {
  static Bytes Block;
  Block.assign(128, 0);
  Block[24] = 2;
  Block[56] = Native.Width, Block[58] = Native.Width >> 8 << 4;
  Block[59] = Native.Height, Block[61] = Native.Height >> 8 << 4;
  Block = Bytes(Block.begin(), Block.begin() + Size);
  static EFI_EDID_DISCOVERED_PROTOCOL Edid{Size, Block.data()};
  for (EFI_HANDLE Display : HandlesWith(EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid)) InstallProtocol(Display, &Edid);
}

ACPI_BGRT Bgrt() {
  const std::vector<Bytes> Tables = AcpiTables("BGRT");
  EXPECT_EQ(Tables.size(), 1u);
  EXPECT_EQ(UINT8(std::accumulate(Tables.at(0).begin(), Tables[0].end(), 0)), 0);
  return ByteReader{Tables[0]}.Read<ACPI_BGRT>();
}

struct LOGO {
  const char* Name;
  QUIET_BOOT_MODE Mode;
  Resolution Picture, Native;
  UINT32 EdidSize;
  Resolution Screen;
  AREA Shown;
};

class Logo : public testing::TestWithParam<LOGO> {};

TEST_P(Logo, ChoosesItsModeAndPlace) {
  const LOGO& Case = GetParam();
  SetDisplayModes({{800, 600}, {1024, 768}, {1920, 1080}, {1280, 720}, {1200, 800}});
  if (Case.EdidSize) AddEdid(Case.Native, Case.EdidSize);
  PowerOnWith(Case.Mode, RedBmp(Case.Picture.Width, Case.Picture.Height));
  CompleteConsoles();

  EXPECT_EQ(Post.GetPostStatus(), POST_STATUS_QUIET_BOOT);
  EXPECT_EQ(DisplayResolution(), Case.Screen);
  EXPECT_EQ(AreaOf(Red), Case.Shown);
  EXPECT_EQ(AcpiTables("BGRT").size(), Case.Mode == QUIET_BOOT_SCALED_LOGO);
  const AREA Prompt = AreaOf(PromptGrey);
  EXPECT_NEAR(Prompt[0] + Prompt[2] / 2, Case.Screen.Width / 2, 4);
  EXPECT_NEAR(Prompt[1] + Prompt[3], Case.Screen.Height - 60, 4);
}

const LOGO Logos[] = {
    {"Native", QUIET_BOOT_SCALED_LOGO, {200, 100}, {1920, 1080}, 128, {1920, 1080}, {576, 220, 768, 384}},
    {"SameShape", QUIET_BOOT_SCALED_LOGO, {100, 200}, {2560, 1440}, 128, {1280, 720}, {568, 131, 144, 288}},
    {"OtherShape", QUIET_BOOT_SCALED_LOGO, {200, 100}, {1280, 1024}, 128, {1024, 768}, {307, 191, 409, 204}},
    {"ShortEdid", QUIET_BOOT_SCALED_LOGO, {200, 100}, {1920, 1080}, 60, {1024, 768}, {307, 191, 409, 204}},
    {"Thin", QUIET_BOOT_SCALED_LOGO, {2000, 1}, {}, 0, {1024, 768}, {307, 293, 409, 1}},
    {"SmallAtOwnSize", QUIET_BOOT_LOGO, {200, 100}, {}, 0, {800, 600}, {300, 179, 200, 100}},
    {"LargeAtOwnSize", QUIET_BOOT_LOGO, {400, 100}, {}, 0, {800, 600}, {200, 250, 400, 100}},
    {"LargerThanTheScreen", QUIET_BOOT_LOGO, {1000, 610}, {}, 0, {1024, 768}, {12, 79, 1000, 610}},
};
INSTANTIATE_TEST_SUITE_P(PostScreen, Logo, testing::ValuesIn(Logos), [](const auto& Case) { return Case.param.Name; });

TEST(PostScreen, TheBgrtHoldsTheLogoAndBadgesUntilTabShowsTheText) {
  PowerOnWith(QUIET_BOOT_SCALED_LOGO, RedBmp(200, 100));
  EFI_OEM_BADGING_PROTOCOL Badging{[](EFI_OEM_BADGING_PROTOCOL*, UINT32* Instance, UINT32*, UINT8** Image, UINTN* Size,
                                      PLACEMENT* Placement, UINTN* X, UINTN* Y) EFIAPI {
    if ((*Instance)++ > 0) return EFI_NOT_FOUND;
    const Bytes File = RedBmp(10, 1);
    *Image = static_cast<UINT8*>(memcpy(AllocPool(*Size = File.size()), File.data(), File.size()));
    *Placement = PLACEMENT_RIGHT_TOP, *X = 5, *Y = 7;
    return EFI_SUCCESS;
  }};
  PublishProtocol(&Badging);
  Post.DisplayPostMessage(u"Memory tested");
  CompleteConsoles();
  EXPECT_FALSE(ScreenShows(u"Memory tested"));

  const ACPI_BGRT Table = Bgrt();
  BltPicture Captured;
  ASSERT_EQ(BmpToBlt(BytesAt(reinterpret_cast<void*>(Table.ImageAddress), 4 << 20), Captured), EFI_SUCCESS);
  EXPECT_EQ(Table.Status, BGRT_STATUS_DISPLAYED);
  EXPECT_EQ((AREA{Table.ImageOffsetX, Table.ImageOffsetY, Captured.PixelWidth, Captured.PixelHeight}), AreaOf(Red));
  EXPECT_EQ(AreaOf(Red), (AREA{307, 7, 712, 388}));
  EXPECT_EQ(Captured.Blt[0].Red, 0);
  EXPECT_EQ(Captured.Blt[711].Red, 0xFF);

  Press(u'\t');
  EXPECT_EQ(Post.GetPostStatus(), POST_STATUS_TEXT_SCREEN);
  EXPECT_EQ(FindOnScreen(u"Memory tested"), (TextPosition{0, 3}));
  EXPECT_EQ(AreaOf(Red), (AREA{112, 89, 10, 40}));
  EXPECT_EQ(Bgrt().Status, 0);
  EXPECT_EQ(Post.SwitchToPostScreen(), EFI_UNSUPPORTED);
  RemoveBgrt();
  EXPECT_TRUE(AcpiTables("BGRT").empty());
}

// An operating system keeps the logo on the screen only where the table says it is still there.
TEST(PostScreen, ABootLoaderFindsTheBgrtTrueToTheScreen) {
  PowerOnWith(QUIET_BOOT_SCALED_LOGO, RedBmp(200, 100));
  CompleteConsoles();
  ASSERT_EQ(Bgrt().Status, BGRT_STATUS_DISPLAYED);
  std::optional<std::pair<bool, bool>> Seen;  // displayed, shown
  const Bytes Loader = PutProgram(AddDrive(), {"loader", [&](EFI_HANDLE) {
                                                 Seen = {Bgrt().Status == BGRT_STATUS_DISPLAYED, AreaOf(Red) != AREA{}};
                                                 return EFI_SUCCESS;
                                               }});
  LaunchBootOption(AsPath(Loader), {}, true);
  ASSERT_TRUE(Seen);
  EXPECT_EQ(Seen->first, Seen->second);
}

TEST(PostScreen, ABrokenLogoCostsThePromptAndTheBgrtButNotTheMessages) {
  Bytes Truncated = RedBmp(20, 20);
  Truncated.resize(100);
  PowerOnWith(QUIET_BOOT_SCALED_LOGO, Truncated);
  CompleteConsoles();
  EXPECT_EQ(AreaOf(PromptGrey), AREA{});
  EXPECT_TRUE(AcpiTables("BGRT").empty());

  Post.DisplayPostMessage(u"Memory tested");
  EXPECT_EQ(Post.SwitchToPostScreen(), EFI_SUCCESS);
  EXPECT_TRUE(ScreenShows(u"Memory tested"));
}

TEST(PostScreen, A4KScreenGetsThePromptAsAPicture) {
  SetDisplayModes({{3840, 2160}});
  PowerOnWith(QUIET_BOOT_LOGO, RedBmp(2, 2));
  AddVolumeSection(PROMPT_PICTURE_FILE, RedBmp(100, 10));
  BltLog().clear();
  CompleteConsoles();
  std::erase_if(BltLog(), [](const BltRecord& Blt) { return Blt.Operation != EfiBltBufferToVideo; });
  EXPECT_THAT(BltLog(), testing::ElementsAre(BltRecord{EfiBltBufferToVideo, 1919, 824, 2, 2},
                                             BltRecord{EfiBltBufferToVideo, 1870, 2150, 100, 10}));
}

TEST(PostScreen, TheBoardHidesThePromptPictureOfEitherKind) {
  const auto ShownPixels = [] {
    const auto Pixels = FrameBuffer();
    return std::count_if(Pixels.end() - 3840 * 40, Pixels.end(),
                         [](BLT_PIXEL Pixel) { return Pixel.Red | Pixel.Blue; });
  };
  for (const char* File : {"24-bit.bmp", "420.jpg"}) {
    for (const bool Shown : {true, false}) {
      SCOPED_TRACE(std::string(File) + (Shown ? " shown" : " hidden"));
      EXPECT_TRUE(InChildProcess([&] {
        SetDisplayModes({{3840, 2160}});
        PowerOnWith(QUIET_BOOT_LOGO, RedBmp(2, 2));
        AddVolumeSection(PROMPT_PICTURE_FILE, SamplePicture(File));
        BOARD_ITEM_CONTROL Switches{};
        Switches.ShowPostPrompt = Shown;
        PutVariable(BOARD_ITEM_CONTROL::Name, BOARD_ITEM_CONTROL::Guid, BytesOf(Switches), VARIABLE_NV_BS);
        CompleteConsoles();
        EXPECT_EQ(ShownPixels() > 0, Shown);
        return true;
      }));
    }
  }
}

TEST(PostScreen, WaitsForEveryConsoleAndLeavesTheInputHandleAlone) {
  PowerOnWith(QUIET_BOOT_OFF, {1});
  const EFI_HANDLE Input = gST->ConsoleInHandle;
  EXPECT_EQ(Post.GetPostStatus(), POST_STATUS_STARTED);
  CompleteConsoles();
  EXPECT_EQ(Post.GetPostStatus(), POST_STATUS_TEXT_SCREEN);
  EXPECT_EQ(gST->ConsoleInHandle, Input);
  EXPECT_TRUE(ProtocolOn<EFI_SIMPLE_TEXT_INPUT_PROTOCOL>(Input));
}

TEST(PostScreen, TheProgressBarGrowsToItsEndAndNoFurther) {
  PowerOnWith(QUIET_BOOT_LOGO, RedBmp(2, 2));
  EXPECT_EQ(Post.SetProgressBarPosition(), EFI_UNSUPPORTED);
  EXPECT_EQ(Post.InitProgressBar(100, 600, 100, 10, 0), EFI_INVALID_PARAMETER);
  ASSERT_EQ(Post.InitProgressBar(100, 600, 100, 10, 3), EFI_SUCCESS);
  CompleteConsoles();
  EXPECT_EQ(ColorAt(132, 605), Silver);
  EXPECT_EQ(ColorAt(133, 605), 0u);
  for (int Step = 0; Step < 5; ++Step) Post.SetProgressBarPosition();
  EXPECT_EQ(ColorAt(190, 605), Silver);
  EXPECT_EQ(AreaOf(Silver), (AREA{100, 600, 99, 10}));
}

TEST(Pictures, AreCutAtTheEdgesAndScaledSmoothly) {
  RescanGop();
  const std::pair<PICTURE_POSITION, AREA> Cases[] = {
      {{PLACEMENT_RIGHT_BOTTOM, 4, 8}, {1000, 750, 20, 10}}, {{PLACEMENT_CENTER_LEFT, 4, 8}, {4, 379, 20, 10}},
      {{PLACEMENT_CENTER_RIGHT, 4, 8}, {1000, 379, 20, 10}}, {{PLACEMENT_LEFT_BOTTOM, -5, -3}, {0, 761, 15, 7}},
      {{PLACEMENT_CUSTOM, 1020, -4}, {1020, 0, 4, 6}},       {{PLACEMENT_LEFT_TOP, 2000, 0}, {}},
  };
  for (const auto& [Position, Shown] : Cases) {
    ClearGraphicsScreen();
    EXPECT_EQ(DrawImage(RedBmp(20, 10), Position, PictureFit::AsIs), EFI_SUCCESS);
    EXPECT_EQ(AreaOf(Red), Shown) << Position.Placement;
  }

  PIXEL_IMAGE Corner{AllocArray<BLT_PIXEL>(4), {2, 2}};
  Corner.Pixels[3].Green = 200;
  const PIXEL_IMAGE Scaled = ScaleBltBilinear(Corner, {4, 4});
  std::vector<int> Green;
  for (UINTN Index = 4; Index < 16; ++Index) Green.push_back(Scaled.Pixels[Index].Green);
  EXPECT_THAT(Green, testing::ElementsAre(0, 50, 100, 100, 0, 100, 200, 200, 0, 100, 200, 200));
}

void ShowTextScreen() {
  PowerOnWith(QUIET_BOOT_OFF, {1});
  CompleteConsoles();
}

std::pair<UINTN, UINTN> Cursor() {
  std::pair<UINTN, UINTN> Position;
  Post.GetCurPos(&Position.first, &Position.second);
  return Position;
}

TEST(PostMessages, BreakAndWrap) {
  ShowTextScreen();
  const std::u16string Line(80, u'x');
  const struct {
    std::u16string Text;
    bool NewLine;
    UINTN Column;
    std::u16string First, Second;
    std::pair<UINTN, UINTN> End;
  } Cases[] = {
      {u"A\nB", true, 0, u"A", u"B", {0, 7}},
      {u"A\r\nB", false, 0, u"A", u"B", {1, 6}},
      {u"AB\rX", false, 3, u"X  AB", u"", {1, 5}},
      {u"日本", false, 0, u"日本", u"", {4, 5}},
      {Line + u"yz", true, 0, Line, u"yz", {0, 7}},
      {u"yz", true, 90, u"", u"yz", {0, 7}},
      {u"", true, 0, u"", u"", {0, 6}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(ToUtf8(Case.Text));
    ResetScreenBuffer();
    MarkAllRowsDirty();
    Post.SetCurPos(Case.Column, 5);
    Case.NewLine ? Post.DisplayPostMessage(Case.Text.c_str())
                 : Post.DisplayPostMessageEx(Case.Text.c_str(), POST_MESSAGE_CONTINUE);
    EXPECT_EQ(ScreenRow(5), Case.First);
    EXPECT_EQ(ScreenRow(6), Case.Second);
    EXPECT_EQ(Cursor(), Case.End);
  }
  EXPECT_EQ(Post.SetCurPos(100, 0), EFI_UNSUPPORTED);
  EXPECT_EQ(Post.DisplayPostMessageEx(u"never", 2), EFI_UNSUPPORTED);
}

TEST(PostMessages, TheLatestOfThoseBeforeASmallScreenShowUnderTheLogoAndScrollOn) {
  PowerOnWith(QUIET_BOOT_OFF, {1});
  const auto Line = [](CHAR16 Number) {
    return std::u16string{u'#', CHAR16(u'0' + Number / 10), CHAR16(u'0' + Number % 10)};
  };
  for (CHAR16 Number = 1; Number <= 40; ++Number) Post.DisplayPostMessage(Line(Number).c_str());
  gST->ConOut->SetMode(gST->ConOut, 0);  // 80 x 25
  CompleteConsoles();
  EXPECT_EQ(ScreenRow(2), u"");
  EXPECT_EQ(ScreenRow(3), Line(19));
  EXPECT_EQ(ScreenRow(24), Line(40));

  Post.SetPostMessageAttribute(EFI_YELLOW);
  Post.DisplayPostMessage(u"last");
  EXPECT_EQ(ScreenRow(3), Line(20));
  EXPECT_EQ(ScreenRow(24), u"last");
  EXPECT_EQ(CellAt(0, 24).Attribute, EFI_YELLOW);
  EXPECT_EQ(Cursor(), (std::pair<UINTN, UINTN>{0, 24}));
}

TEST(PostMessages, ThoseBeforeAConsoleThatCannotTellItsModeKeepTheirLines) {
  PowerOnWith(QUIET_BOOT_OFF, {1});
  const std::u16string Long(90, u'x');
  for (const CHAR16* Message : {u"#1", u"#2", u"#3", u"#4", Long.c_str(), u"#5"}) Post.DisplayPostMessage(Message);
  Post.DisplayPostMessageEx(u"and on", POST_MESSAGE_CONTINUE);
  const ScopedValue Silent{gST->ConOut->QueryMode, [](EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, UINTN, UINTN*, UINTN*)
                                                       EFIAPI { return EFI_UNSUPPORTED; }};
  CompleteConsoles();
  std::vector<std::u16string> Rows;
  for (UINTN Row = 3; Row < 12; ++Row) Rows.push_back(ScreenRow(Row));
  EXPECT_THAT(Rows, testing::ElementsAre(u"#1", u"#2", u"#3", u"#4", Long.substr(0, 80), Long.substr(80), u"#5",
                                         u"and on", u""));
}

TEST(VersionLine, TakesTheBoardsRecordInEveryLanguage) {
  FIRMWARE_VERSION_INTERFACE Version{[](UINTN, const CHAR8** Data, UINTN* Size) EFIAPI {
    *Size = strlen(*Data = "3.05.0412.2031");
    return EFI_SUCCESS;
  }};
  PublishProtocol(&Version);
  ShowTextScreen();
  UpdateVersionAndDateStrings();
  UpdateVersionAndDateStrings();
  EXPECT_EQ(HiiString(gHiiHandle, STR_VERSION_LINE), u"Version 3.05.0412. Copyright (C) 2031 Norvik");
  EXPECT_TRUE(HiiString(gHiiHandle, STR_VERSION_LINE, "ko-KR").starts_with(u"버전 3.05.0412."));
  EXPECT_EQ(HiiString(gHiiHandle, STR_TITLE_LINE), u"Tovu Setup - Copyright (C) 2019 Norvik");
}

}  // namespace
