/*
 * Walks through the Internet update as a user does, with keys and clicks on the running setup
 * pages, against a simulated server, flash chip and USB drive. ChooseInternet stores the network
 * settings, enters setup and opens the Internet item, which leads either to the question about
 * enabling the network or to the choice of a connection type. From there the tests wait for a
 * text, press a button and check what was connected, flashed, copied or stored. The panels are
 * also opened in nine languages to check that their texts fit.
 */
#include "board/variables/Overlay.h"
#include "engine/lib/HiiString.h"
#include "platform/base/Protocol.h"
#include "platform/services/BootVariables.h"
#include "platform/services/OnScreenKeyboard.h"
#include "screens/tree/Pages.h"
#include "strings/Flash.h"
#include "strings/Internet.h"
#include "tests/host/Drives.h"
#include "tests/host/Isolation.h"
#include "tests/host/Reports.h"
#include "tests/support/Flash.h"
#include "tests/support/RunningSetup.h"
#include "tests/support/TextFit.h"
#include "tests/support/UpdateServer.h"
#include "update/internet/Connection.h"
#include "update/net/NetClient.h"

namespace {

using namespace Host;
using testing::Contains;
using Stack = NETWORK_STACK_SETTINGS;

constexpr CHAR16
    TYPE_PANEL[] = u"Network Connection",
    ENABLE_QUESTION[] =
        u"Updating the BIOS via the Internet enables the network-related items, then reboots the system automatically. "
        u"Continue?";

void ChooseInternet(bool StackOn, CSM_SETTING Csm, OPTION_ROM_POLICY NetworkRom) {
  PutVariable(u"EnterNimoUpdate", UPDATE_REQUEST_GUID, Bytes{1}, VARIABLE_NV_BS);
  EnterSetup();
  // Read back and changed in three steps, so that the other settings keep the values that setup
  // stored.
  SETUP_DATA Setup = StoredSetup();
  Setup.Csm = Csm;
  Setup.LegacyPolicy.Network = NetworkRom;
  PutVariable(Setup.Name, Setup.Guid, BytesOf(Setup));
  PutVariable(Stack::Name, Stack::Guid, BytesOf(Stack{StackOn}));
  PressKeys({SCAN_RIGHT, u'\r', u'\r'});
}

void WaitFor(std::u16string_view Text) {
  // The result of the wait is not looked at. If the text never comes, the expectation below fails
  // and lists the texts that are shown instead.
  RunUntil([=] { return Shows(Text); });
  Settle();
  EXPECT_THAT(ShownTexts(), Contains(std::u16string{Text}));
}

void Answer(std::u16string_view Text, std::u16string_view Button) {
  WaitFor(Text);
  ClickText(Button);
}

TEST(InternetPreCheck, AsksUnlessTheFirmwareHasItsOwnNetworkDriverOn) {
  // The network counts as on if the stack is on and the option ROM is not a legacy one. The ROM
  // policy matters only with CSM enabled, so the last case passes in spite of Legacy.
  const struct {
    bool StackOn;
    CSM_SETTING Csm;
    OPTION_ROM_POLICY Rom;
    const CHAR16* Shown;
  } Cases[] = {
      {false, CSM_SETTING::Disabled, OPTION_ROM_POLICY::Uefi, ENABLE_QUESTION},
      {true, CSM_SETTING::Enabled, OPTION_ROM_POLICY::Legacy, ENABLE_QUESTION},
      {true, CSM_SETTING::Enabled, OPTION_ROM_POLICY::Uefi, TYPE_PANEL},
      {true, CSM_SETTING::Disabled, OPTION_ROM_POLICY::Legacy, TYPE_PANEL},
  };
  for (const auto& Case : Cases) {
    // Setup is entered anew for each case, so each gets a process of its own and inherits no state
    // from the one before.
    EXPECT_TRUE(InChildProcess([&] {
      ChooseInternet(Case.StackOn, Case.Csm, Case.Rom);
      return RunUntil([&] { return Shows(Case.Shown); });
    }));
  }
}

TEST(InternetPreCheck, ResetsOnlyAfterYesAndWithEverythingStored) {
  ChooseInternet(false, CSM_SETTING::Enabled, OPTION_ROM_POLICY::Legacy);
  // Counted before the answer, because No must not write a single variable.
  const UINTN Writes = VariableWrites().size();
  Answer(ENABLE_QUESTION, u"No");
  EXPECT_EQ(VariableWrites().size(), Writes);

  // One byte instead of the eight of the whole structure. Settings of the wrong size must not
  // bring up the question.
  PutVariable(Stack::Name, Stack::Guid, Bytes{0});
  ClickText(u"Next");
  EXPECT_FALSE(Shows(ENABLE_QUESTION));
  PutVariable(Stack::Name, Stack::Guid, BytesOf(Stack{}));

  // If the stack setting cannot be stored, a restart would achieve nothing: setup keeps running
  // and the request to enter the update stays 0.
  RefuseVariableWrites(Stack::Name, EFI_DEVICE_ERROR);
  ClickText(u"Next");
  Answer(ENABLE_QUESTION, u"Yes");
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(VariableBytes(u"EnterNimoUpdate", UPDATE_REQUEST_GUID), Bytes{0});

  // EFI_SUCCESS lifts the refusal, so the same answer now goes through.
  RefuseVariableWrites(Stack::Name, EFI_SUCCESS);
  ClickText(u"Next");
  Answer(ENABLE_QUESTION, u"Yes");
  EXPECT_EQ(Finish(), RunState::Reset);
  // The first byte is the switch, now 1, and the other seven keep their 0. The request variable is
  // 1 again below, so that the update is entered after the reset.
  EXPECT_EQ(VariableBytes(Stack::Name, Stack::Guid), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(StoredSetup().LegacyPolicy.Network, OPTION_ROM_POLICY::Uefi);
  EXPECT_EQ(VariableBytes(u"EnterNimoUpdate", UPDATE_REQUEST_GUID), Bytes{1});
}

// Must equal the version inside GoodCapsule(), because a capsule is accepted only if it has the
// version that the index named.
constexpr int GOOD_VERSION = 9901;

// The chip, the stick and the server are members, so they exist before SetUp enters setup. The
// settings chosen there pass the pre-check, and a test starts at the choice of the connection
// type.
struct InternetPage : testing::Test {
  void SetUp() override {
    Net.Offer(INDEX_PATH, IndexOf(GOOD_VERSION, "/new/Update.zip"));
    Net.Offer("/new/Update.zip", Zipped(GoodCapsule()));
    ChooseInternet(true, CSM_SETTING::Enabled, OPTION_ROM_POLICY::Uefi);
  }
  void TearDown() override { StopUpdateConnection(); }

  static std::string Zipped(const Bytes& Capsule) { return ZipOf("New.CAP", {Capsule.begin(), Capsule.end()}); }

  static void Choose(std::u16string_view Type) {
    Answer(TYPE_PANEL, Type);
    ClickText(u"Next");
  }

  FlashChipModel& Chip = AddFlashChip();
  Drive& Stick = AddDrive();
  Server Net;
};

TEST_F(InternetPage, AnUpToDateMachineStaysOnlineAndIsNotAskedHowToConnectAgain) {
  Net.Offer(INDEX_PATH, IndexOf(RUNNING_VERSION, "/old.zip"));
  Choose(u"DHCP");
  Answer(u"BIOS version is already up to date!", u"OK");
  // The index is fetched again at the next click, so the new release is found over the link that
  // is already open.
  Net.Offer(INDEX_PATH, IndexOf(RUNNING_VERSION + 1, "/new/Update.zip"));
  ClickText(u"Internet (Online)");
  Answer(u"Update.zip", u"Cancel");
  // Still the one name query of the first connection: the second click did not connect again.
  EXPECT_EQ(Net.Asked.size(), 1u);

  // Without an index the link is of no use. It is closed, and the item goes back to Offline.
  Net.Answers.clear();
  ClickText(u"Internet (Online)");
  Answer(u"File not found!", u"OK");
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
  EXPECT_EQ(Net.OpenChildren(), 0u);
}

TEST_F(InternetPage, NothingIsFlashedOrCopiedButTheAuthenticReleaseThatTheIndexNamedAndTheUserWants) {
  Net.Offer("/new/Update.zip", Zipped(OtherBoardsCapsule()));
  Choose(u"DHCP");
  Answer(u"Update.zip", u"OK");
  Answer(u"Selected file is not a proper BIOS!", u"Ok");
  EXPECT_THAT(StartedPrograms(), testing::Not(Contains(FLASH_DRIVER_PROGRAM)));

  // Both capsules are for this board, but neither has the version offered: the first is older than
  // 9901, the second is 9901 where the index says 9902.
  const std::pair<int, Bytes> OtherReleases[] = {{GOOD_VERSION, PreviousVersionsCapsule()},
                                                 {GOOD_VERSION + 1, GoodCapsule()}};
  for (const auto& [Offered, Capsule] : OtherReleases) {
    Net.Offer(INDEX_PATH, IndexOf(Offered, "/new/Update.zip"));
    Net.Offer("/new/Update.zip", Zipped(Capsule));
    ClickText(u"Internet (Online)");
    Answer(u"Update.zip", u"OK");
    Answer(u"Selected file is not a proper BIOS!", u"Ok");
  }
  // A refused capsule must not reach the stick either.
  EXPECT_FALSE(Stick.File(u"\\New.CAP"));

  Net.Offer(INDEX_PATH, IndexOf(GOOD_VERSION, "/new/Update.zip"));
  Net.Offer("/new/Update.zip", Zipped(GoodCapsule()));
  for (const CHAR16* Reply : {u"No", u"Yes"}) {
    // Looked at before each reply, so the second round proves that No left the chip untouched.
    EXPECT_EQ(Chip.Writes, 0u);
    ClickText(u"Internet (Online)");
    Answer(u"Update.zip", u"OK");
    WaitFor(u"Do you really want to update BIOS?");
    EXPECT_TRUE(
        Shows(u"Download successfully!\nBIOS information:\n  Model: SARVO T810Q-V\n  Ver. 9901\n  Date: 06/17/2019"));
    ClickText(Reply);
  }
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_TRUE(Chip.Holds(GoodCapsule()));
  EXPECT_EQ(Stick.File(u"\\New.CAP"), GoodCapsule());
}

TEST_F(InternetPage, AStalledDownloadShowsItsProgressTakesNoKeysAndEnds) {
  // Three of eight bytes arrive and then nothing more: 3 / 8 is 37.5 percent, shown without its
  // fraction as 37.
  Net.Answers["/new/Update.zip"] = {"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nabc"};
  Choose(u"DHCP");
  Answer(u"Update.zip", u"OK");
  WaitFor(u"Progress: 37%");
  SaveScreenshot("internet-progress");
  // Both keys wait in the buffer while the download runs. A second later the page must still show
  // the progress.
  BufferKey(SCAN_F12);
  BufferKey(u'\r');
  RunFor(Seconds(1));
  EXPECT_TRUE(Shows(u"Progress: 37%"));
  WaitFor(u"File not found!");
  EXPECT_FALSE(IsConnectedToUpdateServer());
}

TEST_F(InternetPage, TypedAddressesAreLimitedUsedAndKept) {
  Choose(u"Fixed IP");
  // The first box goes up to 223, so 224 is refused there, while the other boxes go up to 255.
  Type(u"224");
  Answer(u"Invalid Input Range", u"Ok");
  // Past the maximum by its third digit, as 256 is and as 300 and 999 are already by their second.
  for (const CHAR16* Refused : {u"10.256", u"10.300", u"10.999"}) {
    Type(Refused);
    Answer(u"Invalid Input Range", u"Ok");
    // The refused digits were typed in the second box, so one step left leads back to the first
    // for the next try.
    Press(SCAN_LEFT);
  }
  for (const CHAR16* Address : {u"10.0.0.7", u"255.0.0.0", u"10.0.0.1"}) {
    Type(Address);
    // A dot does not leave the last box of an address, so the arrow key moves on to the next
    // address.
    Press(SCAN_RIGHT);
  }
  Type(u"10.9.8.53");
  // One attempt makes three queries, the typed resolver once and the public one twice, so all of
  // them go unanswered and the connection fails.
  Net.UnansweredQueries = 3;
  ClickText(u"OK");
  Answer(u"Connection Failed.", u"OK");

  ClickText(u"Internet (Offline)");
  Choose(u"Fixed IP");
  Settle();  // a click at once where Next was would be the second of a double click
  ClickText(u"OK");
  WaitFor(u"Update.zip");
  // Nothing was typed the second time, so the panel must have kept the addresses. The typed
  // resolver answers at once now and is therefore the last one asked.
  EXPECT_EQ(Net.Asked.back(), (EFI_IPv4_ADDRESS{10, 9, 8, 53}));
  EXPECT_EQ(gStationAddress, (EFI_IPv4_ADDRESS{10, 0, 0, 7}));
}

// The four boxes that follow the label, with the dots between them.
std::u16string ShownAddress(std::u16string_view Label) {
  const std::vector<std::u16string> Texts = ShownTexts();
  const auto Found = std::ranges::find(Texts, Label);
  std::u16string Address;
  // The distances 1 to 7 cover four boxes and the three dots between them.
  for (auto Text = Found + 1; Found != Texts.end() && Text != Texts.end() && Text - Found < 8; ++Text) Address += *Text;
  return Address;
}

// Each case starts in the first box of its address, and fills all four.
TEST_F(InternetPage, AnAddressIsTypedAsItIsWritten) {
  constexpr const CHAR16* ADDRESSES[] = {u"IP Address: ", u"Subnet Mask: ", u"Default Gateway: ",
                                         u"Primary DNS Server: "};
  // A box that is full moves on by itself, so 255255255128 needs no dots, and a dot in a box still
  // empty is ignored. A backspace in an empty box only steps back, and the next one deletes:
  // 255.\b\b4 returns to 255, cuts it to 25 and makes 254. The order of the cases matters, because
  // the panel keeps what the case before typed.
  const struct {
    int Address;
    std::u16string_view Keys, Shown;
  } Cases[] = {
      {0, u"10.0.0.5", u"10.0.0.5"},
      {0, u"198.51.100.7", u"198.51.100.7"},
      {0, u"30.12.3.4", u"30.12.3.4"},
      {0, u"0.10.0.6", u"0.10.0.6"},      // a 0 typed ends its box, which shows 0 when the panel opens again
      {0, u".10..0..0..6", u"10.0.0.6"},  // where a dot typed over that 0 ends nothing
      {0, u"10.\b5.1.2.3", u"105.1.2.3"},
      {0, u"1.23\b\b\b4.5.6.7", u"14.5.6.7"},
      {1, u"255.255.255.0", u"255.255.255.0"},
      {1, u"255255255128", u"255.255.255.128"},
      {1, u"255.\b\b4.0.0.0", u"254.0.0.0"},
      {2, u"10..1.1.1", u"10.1.1.1"},
      {2, u"192.168.1.1", u"192.168.1.1"},
      {3, u"9.9.9.9.9", u"9.9.9.99"},
      {3, u"8.8.4.4", u"8.8.4.4"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string{Case.Keys}));
    Choose(u"Fixed IP");
    // An address has four boxes, so the first box of address 2 is eight steps away.
    for (int Box = 0; Box < 4 * Case.Address; ++Box) Press(SCAN_RIGHT);
    Type(Case.Keys);
    EXPECT_EQ(ShownAddress(ADDRESSES[Case.Address]), Case.Shown);
    EXPECT_FALSE(Shows(u"Invalid Input Range"));
    ClickText(u"Back");
  }
}

TEST_F(InternetPage, TheOnScreenDigitPadTypesAnAddress) {
  // Keys by their middles, from the pad's corner.
  const std::map<CHAR16, Point> Pad = {
      {u'1', {30, 108}}, {u'0', {52, 148}}, {u'.', {118, 148}}, {u'5', {74, 68}}, {u'\r', {170, 148}}};
  Choose(u"Fixed IP");
  const Rect Box = GetFocusedNode()->GetView()->GetRect();
  // A click inside the focused box brings up the pad, whose position is asked for only after that.
  Click({Box.Left + 10, Box.Top + 10});
  auto& Keyboard = *Locate<ON_SCREEN_KEYBOARD_PROTOCOL>();
  ASSERT_TRUE(Keyboard.Visible);
  UINT32 X, Y;
  // The row comes before the column in this call, hence Y before X.
  Keyboard.GetPosition(&Keyboard, 0, &Y, &X);
  const auto Tap = [&](std::u16string_view Keys) {
    for (const CHAR16 Key : Keys) Click(Point{static_cast<INT32>(X), static_cast<INT32>(Y)} + Pad.at(Key));
  };
  Tap(u"10.0.0.5");
  SaveScreenshot("internet-digit-pad");
  Tap(u"\r");
  EXPECT_EQ(ShownAddress(u"IP Address: "), u"10.0.0.5");
}

TEST_F(InternetPage, TheLoginIsLimitedAndGoesWithItsAttempt) {
  Choose(u"PPPoE");
  // Eight more than the 32 characters that the field takes. The line break expected behind the
  // name below proves that no 33rd got through.
  Type(std::u16string(40, u'a') + u"\r");
  Press(SCAN_DOWN);
  Type(u"secret");
  ClickText(u"OK");
  Answer(u"Connection Failed.", u"OK");
  EXPECT_THAT(DebugText(), testing::HasSubstr("Login_Name = " + std::string(32, 'a') + "\n"));
  EXPECT_EQ(Net.OpenChildren(), 0u);

  ClickText(u"Internet (Offline)");
  Choose(u"PPPoE");
  // Unlike the typed addresses, the login is forgotten once its attempt is over.
  EXPECT_EQ(GetFocusedNode()->Item->GetValue().Bytes().size(), 0u);
  Settle();
  ClickText(u"Back");
  WaitFor(TYPE_PANEL);
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
}

// Runs the panels once per language. Texts are looked up by their string number in the language in
// use, so the same steps work for all of them.
class InternetPanels : public testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { StopUpdateConnection(); }

  static std::u16string Own(EFI_STRING_ID Id) { return std::u16string{ViewOf(GetHiiString(Id))}; }

  static void CheckAndClick(EFI_STRING_ID Text, EFI_STRING_ID Button) {
    WaitFor(Own(Text));
    // Language and string number keep the pictures of different panels apart. A panel shown again
    // takes the same name.
    const std::string Name = "internet-" + GetParam() + "-" + std::to_string(Text);
    CheckShownPage(Name);
    SaveScreenshot(Name);
    ClickText(Own(Button));
  }

  static void Choose(EFI_STRING_ID Type) {
    CheckAndClick(STR_CONNECTION_TITLE, Type);
    ClickText(Own(STR_UPDATE_NEXT));
  }
};

TEST_P(InternetPanels, FitTheirTexts) {
  Server Net;
  AddFlashChip();
  // The terminating zero is stored too, hence the + 1. The language has to be set before setup is
  // entered.
  PutVariable(u"PlatformLang", Board::OVERLAY_GUID, BytesAt(GetParam().c_str(), GetParam().size() + 1));
  ChooseInternet(true, CSM_SETTING::Enabled, OPTION_ROM_POLICY::Uefi);
  // The English title may appear in English only. Otherwise the language was not taken over, and
  // the rest would check English texts again.
  ASSERT_EQ(Shows(TYPE_PANEL), GetParam() == "en-US");
  Choose(STR_FIXED_IP);
  CheckAndClick(STR_FIXED_IP_REQUEST, STR_PANEL_BACK);
  Choose(STR_PPPOE);
  CheckAndClick(STR_PPPOE_REQUEST, STR_PANEL_OK);
  CheckAndClick(STR_CONNECTION_FAILED, STR_PANEL_OK);

  Net.Offer(INDEX_PATH, IndexOf(RUNNING_VERSION, "/old.zip"));
  ClickText(Own(STR_INTERNET_OFFLINE));
  Choose(STR_DHCP);
  CheckAndClick(STR_UP_TO_DATE, STR_PANEL_OK);

  // The index names a file that the server does not offer, which leads through the offer of the
  // file to the message that it is missing.
  Net.Offer(INDEX_PATH, IndexOf(RUNNING_VERSION + 1, "/gone.zip"));
  ClickText(Own(STR_INTERNET_ONLINE));
  CheckAndClick(STR_LATEST_FILE, STR_DOWNLOAD_OK);
  CheckAndClick(STR_FILE_NOT_FOUND, STR_PANEL_OK);
}

INSTANTIATE_TEST_SUITE_P(Languages, InternetPanels,
                         testing::Values("en-US", "fr-FR", "de-DE", "es-ES", "ru-RU", "ja-JP", "ko-KR", "zh-Hant",
                                         "zh-Hans"),
                         [](const auto& Case) {
                           std::string Name = Case.param;
                           // Google Test allows no hyphen in the name of a case, so zh-Hant
                           // becomes zhHant.
                           std::erase(Name, '-');
                           return Name;
                         });

}  // namespace
