#include "BuildSettings.h"
#include "board/variables/Defaults.h"
#include "platform/base/Protocol.h"
#include "platform/services/FlashService.h"
#include "tests/host/Drives.h"
#include "tests/support/Flash.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::Contains;

constexpr CHAR16 READ_QUESTION[] = u"Do you want to read this file?";
constexpr CHAR16 UPDATE_QUESTION[] = u"Do you really want to update BIOS?";
constexpr CHAR16 PAGE_TITLE[] = u"TOVU NIMO Flash 3 Utility v03.00";

void OpenFlashPage() {
  EnterSetup();
  GoToQuestion(u"NIMO Flash 3 Utility");
  Press(u'\r');
  Settle();
  ClickText(u"via Storage Devices(s)");
  SaveScreenshot("update-method");
  ClickText(u"Next");
  ASSERT_TRUE(Shows(PAGE_TITLE));
}

void Answer(std::u16string_view Question, std::u16string_view Button) {
  Settle();
  EXPECT_THAT(ShownTexts(), Contains(std::u16string{Question}));
  ClickText(Button);
}

struct FlashPage : testing::Test {
  // Up to the answer to the question whether to read it.
  void ChooseFile(const Bytes& Content) {
    Stick.PutFile(u"\\New.CAP", Content);
    if (!IsRunning()) {
      OpenFlashPage();
      Press(u'\r');
    }
    Press(u'\r');
    Answer(READ_QUESTION, u"Yes");
  }

  FlashChipModel& Chip = AddFlashChip();
  Drive& Stick = AddDrive();
};

TEST_F(FlashPage, SaysWhyAFileIsRefusedAndStaysUsable) {
  const std::pair<Bytes, const CHAR16*> Cases[] = {
      {{}, u"Reading failed!"},
      {Bytes(100, 'x'), u"Selected file is not a UEFI BIOS!"},
      {OtherBoardsCapsule(), u"Selected file is not a proper BIOS!"},
  };
  for (const auto& [Content, Message] : Cases) {
    ChooseFile(Content);
    Answer(Message, u"Ok");
  }

  const auto* Resident = Locate<FLASH_SERVICE_PROTOCOL>();
  ChooseFile(GoodCapsule());
  SaveScreenshot("flash-question");
  Answer(UPDATE_QUESTION, u"No");
  EXPECT_EQ(Locate<FLASH_SERVICE_PROTOCOL>(), Resident);
  EXPECT_EQ(Chip.Writes, 0u);
  EXPECT_TRUE(Shows(u"Version: 9901"));
  SaveScreenshot("flash-page");

  Chip.GoodWrites = 8;
  ChooseFile(GoodCapsule());
  Answer(UPDATE_QUESTION, u"Yes");
  RunUntil([&] { return Chip.Writes == 4; });
  BufferKey(u'\r');  // struck in mid-flash, so no answer to the message
  RunUntil([] { return !Shows(u"Processing..."); });
  RunFor(Seconds(1));
  Answer(u"The flash chip could not be written.", u"Ok");
  EXPECT_FALSE(Shows(u"Processing..."));

  Press(SCAN_ESC);
  Answer(u"Do you want to leave NIMO Flash 3?", u"Yes");
  EXPECT_TRUE(Shows(u"NIMO Flash 3 Utility"));
}

TEST_F(FlashPage, KeysDoNothingInMidFlashAndTheResetComesUnasked) {
  ChooseFile(GoodCapsule());
  Answer(UPDATE_QUESTION, u"Yes");
  RunUntil([&] { return Chip.Writes == 8; });
  SaveScreenshot("flash-progress");
  for (const Key Stroke : {Key{SCAN_ESC}, Key{u'\r'}, Key{u'\r'}}) BufferKey(Stroke);
  RunUntil([] { return !Shows(u"Processing..."); });
  EXPECT_TRUE(Chip.Holds(GoodCapsule()));

  RunFor(Seconds(4));
  EXPECT_TRUE(Shows(u"Update successfully! System will be reset!"));
  EXPECT_EQ(Finish(Seconds(2)), RunState::Reset);
  EXPECT_EQ(ResetType(), EfiResetCold);
}

TEST_F(FlashPage, AnOlderCapsuleIsStillFlashedOnceTheUserHasSeenItsVersion) {
  const std::string Previous = std::to_string(std::stoi(TOVU_FIRMWARE_VERSION) - 1);
  ChooseFile(PreviousVersionsCapsule());
  Answer(UPDATE_QUESTION, u"Yes");
  EXPECT_TRUE(Shows(u"Version: " + std::u16string(Previous.begin(), Previous.end())));
  RunUntil([&] { return Chip.Holds(PreviousVersionsCapsule()); });
}

TEST_F(FlashPage, WarnsOfDriveEncryptionFirstWhenATpmIsInUse) {
  SETUP_DATA Setup = Board::DEFAULT_SETUP;
  Setup.Tpm.Enabled = true;
  PutVariable(SETUP_DATA::Name, SETUP_DATA::Guid, BytesOf(Setup));
  Stick.PutFile(u"\\New.cap", GoodCapsule());
  OpenFlashPage();
  PressKeys({u'\t', u'\r'});
  Answer(u"Important Notice!!!", u"No");
  EXPECT_TRUE(Shows(PAGE_TITLE));
}

TEST_F(FlashPage, FollowsDrivesAsTheyComeAndGo) {
  Stick.PutFile(u"\\New.CAP", GoodCapsule());
  OpenFlashPage();
  AddDrive({.IsUsb = false, .Capacity = 32 << 20});
  RunFor(Seconds(2));
  EXPECT_TRUE(Shows(u"fs0:\\ [64 MB]") && Shows(u"fs1:\\ [32 MB]"));

  PressKeys({u'\r', u'\r'});
  Settle();
  Stick.Unplug();
  ClickText(u"Yes");
  Answer(u"The drive is no longer connected.", u"Ok");
  EXPECT_FALSE(Shows(u"fs1:\\ [32 MB]"));
  EXPECT_TRUE(Shows(u"fs0:\\ [32 MB]") && Shows(u"File Path: fs0:\\"));
  EXPECT_EQ(Chip.Writes, 0u);
}

TEST(FlashPageWithoutDrives, CanBeLeft) {
  OpenFlashPage();
  SaveScreenshot("flash-empty");
  PressKeys({SCAN_ESC, u'\r'});
  EXPECT_TRUE(Shows(u"NIMO Flash 3 Utility"));
}

}  // namespace
