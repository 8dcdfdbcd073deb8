#include "board/variables/Overlay.h"
#include "engine/lib/HiiString.h"
#include "platform/services/BootVariables.h"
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
  SETUP_DATA Setup = StoredSetup();
  Setup.Csm = Csm;
  Setup.LegacyPolicy.Network = NetworkRom;
  PutVariable(Setup.Name, Setup.Guid, BytesOf(Setup));
  PutVariable(Stack::Name, Stack::Guid, BytesOf(Stack{StackOn}));
  PressKeys({SCAN_RIGHT, u'\r', u'\r'});
}

void WaitFor(std::u16string_view Text) {
  RunUntil([=] { return Shows(Text); });
  Settle();
  EXPECT_THAT(ShownTexts(), Contains(std::u16string{Text}));
}

void Answer(std::u16string_view Text, std::u16string_view Button) {
  WaitFor(Text);
  ClickText(Button);
}

TEST(InternetPreCheck, AsksUnlessTheFirmwareHasItsOwnNetworkDriverOn) {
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
    EXPECT_TRUE(InChildProcess([&] {
      ChooseInternet(Case.StackOn, Case.Csm, Case.Rom);
      return RunUntil([&] { return Shows(Case.Shown); });
    }));
  }
}

TEST(InternetPreCheck, ResetsOnlyAfterYesAndWithEverythingStored) {
  ChooseInternet(false, CSM_SETTING::Enabled, OPTION_ROM_POLICY::Legacy);
  const UINTN Writes = VariableWrites().size();
  Answer(ENABLE_QUESTION, u"No");
  EXPECT_EQ(VariableWrites().size(), Writes);

  PutVariable(Stack::Name, Stack::Guid, Bytes{0});
  ClickText(u"Next");
  EXPECT_FALSE(Shows(ENABLE_QUESTION));
  PutVariable(Stack::Name, Stack::Guid, BytesOf(Stack{}));

  RefuseVariableWrites(Stack::Name, EFI_DEVICE_ERROR);
  ClickText(u"Next");
  Answer(ENABLE_QUESTION, u"Yes");
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(VariableBytes(u"EnterNimoUpdate", UPDATE_REQUEST_GUID), Bytes{0});

  RefuseVariableWrites(Stack::Name, EFI_SUCCESS);
  ClickText(u"Next");
  Answer(ENABLE_QUESTION, u"Yes");
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_EQ(VariableBytes(Stack::Name, Stack::Guid), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(StoredSetup().LegacyPolicy.Network, OPTION_ROM_POLICY::Uefi);
  EXPECT_EQ(VariableBytes(u"EnterNimoUpdate", UPDATE_REQUEST_GUID), Bytes{1});
}

constexpr int GOOD_VERSION = 9901;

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
  Net.Offer(INDEX_PATH, IndexOf(RUNNING_VERSION + 1, "/new/Update.zip"));
  ClickText(u"Internet (Online)");
  Answer(u"Update.zip", u"Cancel");
  EXPECT_EQ(Net.Asked.size(), 1u);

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

  const std::pair<int, Bytes> OtherReleases[] = {{GOOD_VERSION, PreviousVersionsCapsule()},
                                                 {GOOD_VERSION + 1, GoodCapsule()}};
  for (const auto& [Offered, Capsule] : OtherReleases) {
    Net.Offer(INDEX_PATH, IndexOf(Offered, "/new/Update.zip"));
    Net.Offer("/new/Update.zip", Zipped(Capsule));
    ClickText(u"Internet (Online)");
    Answer(u"Update.zip", u"OK");
    Answer(u"Selected file is not a proper BIOS!", u"Ok");
  }
  EXPECT_FALSE(Stick.File(u"\\New.CAP"));

  Net.Offer(INDEX_PATH, IndexOf(GOOD_VERSION, "/new/Update.zip"));
  Net.Offer("/new/Update.zip", Zipped(GoodCapsule()));
  for (const CHAR16* Reply : {u"No", u"Yes"}) {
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
  Net.Answers["/new/Update.zip"] = {"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nabc"};
  Choose(u"DHCP");
  Answer(u"Update.zip", u"OK");
  WaitFor(u"Progress: 37%");
  SaveScreenshot("internet-progress");
  BufferKey(SCAN_F12);
  BufferKey(u'\r');
  RunFor(Seconds(1));
  EXPECT_TRUE(Shows(u"Progress: 37%"));
  WaitFor(u"File not found!");
  EXPECT_FALSE(IsConnectedToUpdateServer());
}

TEST_F(InternetPage, TypedAddressesAreLimitedUsedAndKept) {
  Choose(u"Fixed IP");
  Type(u"224\r");
  Answer(u"Invalid Input Range", u"Ok");
  for (const CHAR16* Octet :
       {u"10", u"0", u"0", u"7", u"255", u"0", u"0", u"0", u"10", u"0", u"0", u"1", u"10", u"9", u"8"}) {
    Type(Octet);
    Press(SCAN_RIGHT);
  }
  Type(u"53");
  Net.UnansweredQueries = 3;
  ClickText(u"OK");
  Answer(u"Connection Failed.", u"OK");

  ClickText(u"Internet (Offline)");
  Choose(u"Fixed IP");
  ClickText(u"OK");
  WaitFor(u"Update.zip");
  EXPECT_EQ(Net.Asked.back(), (EFI_IPv4_ADDRESS{10, 9, 8, 53}));
  EXPECT_EQ(gStationAddress, (EFI_IPv4_ADDRESS{10, 0, 0, 7}));
}

TEST_F(InternetPage, TheLoginIsLimitedAndGoesWithItsAttempt) {
  Choose(u"PPPoE");
  Type(std::u16string(40, u'a') + u"\r");
  Press(SCAN_DOWN);
  Type(u"secret");
  ClickText(u"OK");
  Answer(u"Connection Failed.", u"OK");
  EXPECT_THAT(DebugText(), testing::HasSubstr("Login_Name = " + std::string(32, 'a') + "\n"));
  EXPECT_EQ(Net.OpenChildren(), 0u);

  ClickText(u"Internet (Offline)");
  Choose(u"PPPoE");
  EXPECT_EQ(GetFocusedNode()->Item->GetValue().Bytes().size(), 0u);
  ClickText(u"Back");
  WaitFor(TYPE_PANEL);
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
}

class InternetPanels : public testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { StopUpdateConnection(); }

  static std::u16string Own(EFI_STRING_ID Id) { return std::u16string{ViewOf(GetHiiString(Id))}; }

  static void CheckAndClick(EFI_STRING_ID Text, EFI_STRING_ID Button) {
    WaitFor(Own(Text));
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
  PutVariable(u"PlatformLang", Board::OVERLAY_GUID, BytesAt(GetParam().c_str(), GetParam().size() + 1));
  ChooseInternet(true, CSM_SETTING::Enabled, OPTION_ROM_POLICY::Uefi);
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
                           std::erase(Name, '-');
                           return Name;
                         });

}  // namespace
