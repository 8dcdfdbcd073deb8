#include <zlib.h>

#include <algorithm>
#include <functional>

#include "engine/board/BoardSetup.h"
#include "platform/services/FanVariables.h"
#include "tests/host/Drives.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::Contains;
using testing::ElementsAre;
using Text = std::u16string;

constexpr Key SAVE_PROFILE{SCAN_F2}, SAVE_TEXT{SCAN_F2, EFI_RIGHT_CONTROL_PRESSED};
constexpr CHAR16 NOT_SAVED[] = u"Tovu User Profile failed to save the profile.";

void Launch() {
  EnterSetup();
  GoToQuestion(u"Tovu User Profile");
  Press(u'\r');
  Settle();
}

void Dismiss(const Text& Message) {
  Settle();
  EXPECT_THAT(ShownTexts(), Contains(Message));
  Press(u'\r');
}

void SaveAs(Key Kind, std::u16string_view Name) {
  Press(Kind);
  Type(Name);
  Press(u'\r');
}

struct ProfilePage : testing::Test {
  Drive& Disk = AddDrive({.IsUsb = false});
  Drive& Stick = AddDrive();
};

TEST_F(ProfilePage, ASavedProfileBringsTheSettingsBack) {
  Launch();
  FindCachedVariable<SETUP_DATA>()->NumLock = false;
  FindCachedVariable<AIRVANE_DATA>()->Fans[FAN_CPU].Profile = FAN_PROFILE::Turbo;
  SaveAs(SAVE_PROFILE, u"mine");
  Dismiss(u"BIOS settings saved: fs1:\\mine.CMO");
  SaveScreenshot("profile-page");
  FindCachedVariable<SETUP_DATA>()->NumLock = true;
  FindCachedVariable<AIRVANE_DATA>()->Fans[FAN_CPU].Profile = FAN_PROFILE::Silent;

  PressKeys({u'\r', u'\r'});
  Dismiss(u"BIOS settings loaded successfully!");
  Press(SCAN_ESC);
  Dismiss(u"Do you want to exit Tovu User Profile?");
  EXPECT_TRUE(Shows(u"NIMO Flash 3 Utility"));
  EXPECT_TRUE(StoredSetup().NumLock);

  Press(SCAN_F10);
  Settle();
  ClickText(u"Ok");
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_FALSE(StoredSetup().NumLock);
  EXPECT_EQ(VariableAs<AIRVANE_DATA>(AIRVANE_DATA::Name, AIRVANE_DATA::Guid)->Fans[FAN_CPU].Profile,
            FAN_PROFILE::Turbo);
}

// As an older firmware may have saved it: the middle point three degrees below the upper one. The fan runs it five.
TEST_F(ProfilePage, AFanCurveComesBackAsTheFanRunsIt) {
  Launch();
  FAN_SETTINGS& Cpu = FindCachedVariable<AIRVANE_DATA>()->Fans[FAN_CPU];
  Cpu.MiddleTemperature[FAN_DRIVE_DC] = Cpu.UpperTemperature - 3;
  SaveAs(SAVE_PROFILE, u"older");
  Dismiss(u"BIOS settings saved: fs1:\\older.CMO");
  PressKeys({u'\r', u'\r'});
  Dismiss(u"BIOS settings loaded successfully!");
  EXPECT_EQ(Cpu.UpperTemperature - Cpu.MiddleTemperature[FAN_DRIVE_DC], 5);
}

TEST_F(ProfilePage, AVisitWithoutALoadDoesNotHideAChangedTuningSwitch) {
  Launch();
  FindCachedVariable<OVERCLOCKING_SETTINGS>()->Boost ^= 1;
  PressKeys({SCAN_ESC, u'\r', SCAN_F7});
  EXPECT_TRUE(Shows(u"Tovu Optimal"));  // whose settings the switches now hold
}

TEST_F(ProfilePage, AProfileThatDoesNotFitChangesNothing) {
  Launch();
  SaveAs(SAVE_PROFILE, u"a");
  Press(u'\r');
  const Bytes Good = Stick.File(u"\\a.CMO").value();
  FindCachedVariable<SETUP_DATA>()->NumLock = false;

  const struct {
    UINTN Offset;
    bool MendChecksum;
    const CHAR16* Reason;
  } Cases[] = {{100, false, u"File has been damaged"},
               {4, true, u"File is not for this platform"},
               {36, true, u"File is not for this CPU family"},
               {39, true, u"File is not for this control version"}};
  for (const auto& [Offset, MendChecksum, Reason] : Cases) {
    Bytes File = Good;
    File[Offset] ^= 1;
    if (MendChecksum) CopyBytes(File, BytesOf(static_cast<UINT32>(crc32(0, &File[4], File.size() - 4))));
    Stick.PutFile(u"\\a.CMO", File);
    PressKeys({u'\r', u'\r'});
    Dismiss(u"Tovu User Profile failed to load the profile. \n(" + Text{Reason} + u")");
  }
  EXPECT_FALSE(FindCachedVariable<SETUP_DATA>()->NumLock);
}

TEST_F(ProfilePage, AFailedSaveSaysSoAndKeepsTheOldFile) {
  const Bytes Old(10, 'o');
  Stick.PutFile(u"\\a.CMO", Old);
  Launch();
  Stick.Capacity = 100;
  for (const Key Kind : {SAVE_PROFILE, SAVE_TEXT}) {
    SaveAs(Kind, u"a");
    Dismiss(NOT_SAVED);
  }
  Stick.WriteStatus = EFI_WRITE_PROTECTED;
  SaveAs(SAVE_PROFILE, u"a");
  Dismiss(u"USB flash drive with NTFS format is not supported.");
  EXPECT_THAT(Stick.Files(), ElementsAre(u"\\a.CMO"));
  EXPECT_EQ(Stick.File(u"\\a.CMO"), Old);
}

// The message names the file that the drive holds, which has no leading blanks.
TEST_F(ProfilePage, ANameIsSavedAsTheDriveHoldsItOrRefused) {
  constexpr CHAR16 REFUSED[] = u"A file name cannot be made of dots and spaces alone.";
  Launch();
  const struct {
    Key Kind;
    std::u16string_view Typed;
    const CHAR16* Said;
  } Cases[] = {{SAVE_PROFILE, u" lead", u"BIOS settings saved: fs1:\\lead.CMO"},
               {SAVE_TEXT, u"  .x ", u"BIOS settings saved: fs1:\\.x _setting.txt"},
               {SAVE_PROFILE, u"   ", REFUSED},
               {SAVE_TEXT, u" . .", REFUSED},
               {SAVE_PROFILE, u"..", REFUSED}};
  for (const auto& [Kind, Typed, Said] : Cases) {
    SaveAs(Kind, Typed);
    Dismiss(Said);
  }
  EXPECT_THAT(Stick.Files(), ElementsAre(u"\\lead.CMO", u"\\.x _setting.txt"));
}

bool ShowsRowOf(std::u16string_view File) {
  const std::vector<Text> Texts = ShownTexts();
  return std::ranges::any_of(Texts, [&](const Text& Each) { return Each.ends_with(File); });
}

// A stick put back is a new drive to the firmware.
TEST_F(ProfilePage, TheListsFollowSticksAsTheyAreRemovedAndPutBack) {
  Stick.PutFile(u"\\Sub\\deep.CMO", Bytes(5));
  Drive& Other = AddDrive();
  Other.PutFile(u"\\other.CMO", Bytes(5));
  Launch();
  Press(u'\r');  // into Sub on fs1:
  ASSERT_TRUE(Shows(u"File Path: fs1:\\Sub\\") && ShowsRowOf(u"deep.CMO"));

  Drive& Added = AddDrive();
  RunFor(Seconds(2));
  EXPECT_TRUE(Shows(u"fs3:\\") && Shows(u"File Path: fs1:\\Sub\\") && ShowsRowOf(u"deep.CMO"));

  Stick.Unplug();
  RunFor(Seconds(2));
  EXPECT_TRUE(Shows(u"File Path: fs1:\\") && ShowsRowOf(u"other.CMO") && !Shows(u"fs3:\\"));

  Other.Unplug();
  Added.Unplug();
  RunFor(Seconds(2));
  EXPECT_TRUE(Shows(u"File Path: ") && !Shows(u"fs1:\\") && !ShowsRowOf(u"other.CMO"));

  Drive& Back = AddDrive();
  Back.PutFile(u"\\back.CMO", Bytes(5));
  RunFor(Seconds(2));
  EXPECT_TRUE(Shows(u"File Path: fs1:\\") && ShowsRowOf(u"back.CMO"));
  SaveAs(SAVE_PROFILE, u"new");
  Dismiss(u"BIOS settings saved: fs1:\\new.CMO");
  EXPECT_TRUE(Back.File(u"\\new.CMO"));
}

// The lists follow the drives only while no dialog is open, so these meet the drive that is gone.
TEST_F(ProfilePage, AnActionOnAStickRemovedMeanwhileSaysSo) {
  constexpr CHAR16 GONE[] = u"The drive is no longer connected.";
  Stick.PutFile(u"\\a.CMO", Bytes(5));
  Launch();
  const struct {
    const char* What;
    std::function<void()> Begin, End;
  } Cases[] = {{"load", [] { Press(u'\r'); }, [] { Press(u'\r'); }},
               {"profile", [] { Press(SAVE_PROFILE); }, [] { Type(u"b\r"); }},
               {"text", [] { Press(SAVE_TEXT); }, [] { Type(u"b\r"); }}};
  Drive* Current = &Stick;
  for (const auto& [What, Begin, End] : Cases) {
    SCOPED_TRACE(What);
    Begin();
    Current->Unplug();
    End();
    Dismiss(GONE);
    EXPECT_THAT(Current->Files(), ElementsAre(u"\\a.CMO"));
    Current = &AddDrive();
    Current->PutFile(u"\\a.CMO", Bytes(5));
    RunFor(Seconds(2));
    ASSERT_TRUE(ShowsRowOf(u"a.CMO"));
  }
}

TEST_F(ProfilePage, TheTextListsTheEditedValuesAndNoPassword) {
  Launch();
  FindCachedVariable<SETUP_DATA>()->NumLock = false;
  ClickText(u"[Ctrl+F2] Save the settings as text");
  Type(u"now\r");
  Dismiss(u"BIOS settings saved: fs1:\\now_setting.txt");
  const Bytes File = Stick.File(u"\\now_setting.txt").value();
  const Text Content{reinterpret_cast<const CHAR16*>(File.data()), File.size() / sizeof(CHAR16)};
  EXPECT_TRUE(Content.starts_with(u"\uFEFF[20") && Content.ends_with(u"]\r\n"));
  for (const Text Line : {u"Bootup NumLock State [Disabled]", u"POST Delay Time (seconds) [3]"})
    EXPECT_NE(Content.find(u"\r\n" + Line + u"\r\n"), Text::npos) << testing::PrintToString(Content);
  for (const Text Unwanted : {u"Password", u"Boot Option #", u"\r\n ["}) EXPECT_EQ(Content.find(Unwanted), Text::npos);
}

TEST_F(ProfilePage, AScreenshotLeavesThePagesDrivesAlone) {
  Launch();
  AddDrive();
  Press(SCAN_F12);
  Settle();
  SaveScreenshot("screenshot-dialog");
  PressKeys({SCAN_F12, u'\r'});
  Dismiss(u"Screen Capture Successfully");
  EXPECT_EQ(Stick.Files().size(), 1u);
  SaveAs(SAVE_PROFILE, u"after");
  EXPECT_TRUE(Stick.File(u"\\after.CMO"));
}

TEST(WithoutAUsbDrive, ProfilesAndScreenshotsSaySo) {
  AddDrive({.IsUsb = false});
  Launch();
  Press(SCAN_F12);
  Press(SCAN_F12);
  Dismiss(u"Screen Capture Failed");
  Dismiss(u"Unable to launch Tovu User Profile");
  EXPECT_TRUE(Shows(u"NIMO Flash 3 Utility"));
}

}  // namespace
