// The language popup, and the pages in each language: every character has its glyph, and no text is cut or overlaps.
#include "board/profiles/Profiles.h"
#include "board/variables/Overlay.h"
#include "engine/lib/HiiString.h"
#include "engine/variables/Variables.h"
#include "forms/values/Values.h"
#include "gui/core/Desktop.h"
#include "gui/core/Tooltip.h"
#include "gui/core/text/TextLabel.h"
#include "platform/base/Nvram.h"
#include "platform/services/FanVariables.h"
#include "platform/services/SetupPassword.h"
#include "screens/Tools.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/board/TuningMode.h"
#include "screens/dialogs/PasswordDialog.h"
#include "screens/questions/FormPages.h"
#include "strings/Advanced.h"
#include "strings/Boot.h"
#include "strings/Boxes.h"
#include "tests/host/Drives.h"
#include "tests/host/Isolation.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"
#include "tests/support/LongestNames.h"
#include "tests/support/Tablet.h"
#include "tests/support/TextFit.h"

namespace {

using namespace Host;

// Walks setup through its languages at several display sizes and has CheckShownPage and CheckLabel
// measure the texts on each page. Own fetches a string in the current language, so the same steps
// can find buttons by their words whichever language is on. ChooseAndCheck makes one round, from
// the dashboard through the forms, tools and function-key pages and back, and each helper it calls
// has to leave the advanced page on show for the next. The popup at power-on is checked apart, in
// a new process for each language.
std::u16string Own(EFI_STRING_ID Id) { return std::u16string{ViewOf(GetHiiString(Id))}; }

// The desktop has a single tooltip, so one label serves all the buttons. Its text changes only
// after the pointer has moved and setup has settled.
void CheckTooltips() {
  const CTextLabel& Label = CDesktop::Instance()->GetTooltip()->GetLabel();
  for (const EFI_STRING_ID Button : {STR_BAR_LANGUAGE, STR_BAR_FANS, STR_BAR_LIGHTING, STR_BAR_HOT_KEYS}) {
    const Point Place = PlaceOfText(Own(Button));
    MoveTablet(Place.X, Place.Y);
    Settle();
    CheckLabel(Label);
  }
}

// Shows the control's help without moving the focus to it. Only labels inside the help panel are
// measured, as CheckFormPages has already checked the whole page.
void CheckHelp(const CONTROL_DESCRIPTOR& Control) {
  ShowQuestionHelp(&Control);
  const CView* Panel = FindNodeById(gAdvancedPage, NODE_ADVANCED_HELP)->GetView();
  for (const CTextLabel* Label : ShownLabels()) {
    if (Panel->Encloses(Label->GetView())) CheckLabel(*Label);
  }
}

void CheckPasswordDialog(const CONTROL_DESCRIPTOR& Control) {
  InSetup([&Control] { OpenPasswordDialog(Control); });
  CheckShownPage("password");
  Press(SCAN_ESC);
}

// Pages that setup does not show are passed over. Each password question also has its dialog
// opened and closed, which must lead back to the same form for the next control.
void CheckFormPages() {
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (!IsShownPage(Page)) continue;
    InSetup([&Page] { OpenAdvancedPage(Page.PageNumber); });
    CheckShownPage("form" + std::to_string(Page.FormId));
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      CheckHelp(Control);
      if (Control.ControlType == CONTROL_TYPE_PASSWORD) CheckPasswordDialog(Control);
    }
  }
}

void CheckTools() {
  const std::pair<const char*, std::function<void()>> Tools[] = {
      {"flash", RunFlashUtility}, {"profiles", Board::LaunchProfiles}, {"screenshot", OnScreenshotKey}};
  for (const auto& [Name, Open] : Tools) {
    InSetup(Open);
    // Makes sure that the tool did open; otherwise the loop below would end at once and nothing
    // would be checked.
    ASSERT_NE(gShownPage.Get(), gAdvancedPage.Get()) << Name;
    // A dialog may lie over the page, and another asks before it is left.
    for (int Layer = 0; Layer < 3 && gShownPage.Get() != gAdvancedPage.Get(); ++Layer) {
      CheckShownPage(Name);
      // A question is answered with Yes, in the current language, and anything else is left by
      // Esc. A tool that asks before closing thus takes two rounds, and three is the limit, so a
      // page that will not close fails the test instead of hanging it.
      Shows(Own(STR_YES)) ? ClickText(Own(STR_YES)) : Press(SCAN_ESC);
    }
    ASSERT_EQ(gShownPage.Get(), gAdvancedPage.Get()) << Name;
  }
}

// Code is the text expected in PlatformLang. Name is the popup's entry, which reads the same
// whichever language is on.
struct LANGUAGE_CASE {
  const char* Code;
  const CHAR16* Name;
};
constexpr LANGUAGE_CASE LANGUAGES[] = {
    {"en-US", u"English"}, {"fr-FR", u"Français"},   {"de-DE", u"Deutsch"},
    {"es-ES", u"Español"}, {"ru-RU", u"Русский"},    {"ja-JP", u"日本語"},
    {"ko-KR", u"한국어"},  {"zh-Hant", u"繁體中文"}, {"zh-Hans", u"简体中文"},
};

void ChooseAndCheck(const LANGUAGE_CASE& Language) {
  SCOPED_TRACE(Language.Code);
  // The button still bears its name in the previous language here, and Own looks it up in that
  // language.
  ClickText(Own(STR_BAR_LANGUAGE));
  ClickText(Language.Name);
  ASSERT_TRUE(Shows(Language.Name));
  EXPECT_STREQ(ReadNvramText(u"PlatformLang", EFI_GLOBAL_VARIABLE).Get(), Language.Code);

  CheckShownPage("dashboard");
  Press(SCAN_F8);
  CheckShownPage("F8");
  // Esc closes the F8 popup and F7 goes from the dashboard to the advanced page, where the checks
  // below start. The F7 at the end goes back, so the next language begins at the dashboard again.
  PressKeys({SCAN_ESC, SCAN_F7});
  CheckTooltips();
  CheckFormPages();
  CheckTools();
  // F7 and F8 are missing because the steps above use them. The scan codes run on without a gap,
  // so SCAN_F10 - SCAN_F1 + 1 gives 10 for the name.
  for (const auto Key : {SCAN_F1, SCAN_F3, SCAN_F4, SCAN_F5, SCAN_F6, SCAN_F9, SCAN_F10}) {
    Press(Key);
    CheckShownPage("F" + std::to_string(Key - SCAN_F1 + 1));
    // The save page's lines are read whole.
    if (Key == SCAN_F10) {
      for (const CTextLabel* Label : ShownLabels()) EXPECT_TRUE(FitsOneLine(*Label)) << ToUtf8(Label->GetText());
    }
    Press(SCAN_ESC);
    ASSERT_EQ(gShownPage.Get(), gAdvancedPage.Get());
  }
  Press(SCAN_F7);
}

// The sizes that the board's display offers setup.
const auto SCREENS = testing::Values(Resolution{1024, 768}, Resolution{1024, 600}, Resolution{800, 600},
                                     Resolution{1280, 1024}, Resolution{1920, 1080});

// Gives names such as 1024x768; a test name may hold only letters, digits and underscores.
std::string NameOfScreen(const testing::TestParamInfo<Resolution>& Case) {
  return std::to_string(Case.param.Width) + "x" + std::to_string(Case.param.Height);
}

class LanguagePopup : public testing::TestWithParam<Resolution> {};

// The boot-menu key's popup has more options than it can show at once.
TEST_P(LanguagePopup, EachIsStoredAndShownAtOnceAndFitsEveryPage) {
  // The display, the drive, the long names and the boot options are all in place before
  // EnterSetup, so setup meets them when it starts.
  SetDisplayModes({GetParam()});
  AddDrive({.IsUsb = true});
  GiveLongestHardwareNames();
  GiveManyLongBootOptions();
  EnterSetup(true);
  // F10 then lists a line of each kind: the language's once it is another, those of what has no question, a fan's.
  InSetup([] { SetTuningMode(TUNING_MODE::PowerSaving); });
  ASSERT_EQ(ChooseAt(0, CachedNumbers().back()), EFI_SUCCESS);
  // Only the first element names its type, and the braced ones after it take the same. UINT8 makes
  // BytesOf yield a single byte; a plain int would yield four.
  for (const auto& [Prompt, Value] : {std::pair{u"Chassis Fan 1 Profile", UINT8(FAN_PROFILE::Manual)},
                                      {u"Chassis Fan 1 Upper Temperature (°C)", UINT8{65}},
                                      {u"Chassis Fan 1 Speed Low Limit", UINT8{5}}}) {
    ASSERT_EQ(WriteControlValue(FindQuestion(Prompt), BytesOf(Value)), EFI_SUCCESS);
  }
  // The size of 1 copies the x without its closing zero. It goes straight into the cached record,
  // so no password dialog is needed.
  for (const UINTN Offset :
       {offsetof(SETUP_PASSWORD_RECORD, AdminPassword), offsetof(SETUP_PASSWORD_RECORD, UserPassword)})
    ASSERT_EQ(SetCachedVariableData(VARIABLE_INDEX_SETUP_PASSWORD, Offset, 1, "x"), EFI_SUCCESS);
  // All languages run in one setup, so each is chosen from a popup opened in the one before it.
  for (const LANGUAGE_CASE& Language : LANGUAGES) ChooseAndCheck(Language);
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguagePopup, SCREENS, NameOfScreen);

class PowerOnBootMenu : public testing::TestWithParam<Resolution> {};

TEST_P(PowerOnBootMenu, FitsInEachLanguageWithMoreOptionsThanItShows) {
  for (const LANGUAGE_CASE& Language : LANGUAGES) {
    SCOPED_TRACE(Language.Code);
    // The board starts once in each process and takes its language from the variable stored just
    // before.
    InChildProcess([&] {
      SetDisplayModes({GetParam()});
      GiveManyLongBootOptions();
      // The stored text includes its closing zero: en-US takes 6 bytes and zh-Hant 8.
      PutVariable(u"PlatformLang", Board::OVERLAY_GUID, BytesAt(Language.Code, strlen(Language.Code) + 1));
      PlugTablet();
      StartBoard();
      Press(SCAN_F8);
      // The popup comes up some time after the key, so the board runs until it is there.
      // gShownPage is tested first because there may be no page yet to search for the text.
      EXPECT_TRUE(RunUntil([] { return gShownPage && Shows(Own(STR_SELECT_BOOT_DEVICE)); }));
      CheckShownPage("power-on F8");
      return true;
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PowerOnBootMenu, SCREENS, NameOfScreen);

}  // namespace
