// The advanced page on the board's own forms.
#include <gmock/gmock.h>

#include "engine/variables/Save.h"
#include "forms/browser/FormBrowser.h"
#include "gui/core/loop/Application.h"
#include "gui/core/text/TextLabel.h"
#include "gui/widgets/lists/DropDown.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/PostManager.h"
#include "platform/uefi/Hii.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/questions/FormPages.h"
#include "screens/run/GraphicalSetup.h"
#include "tests/host/Isolation.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Memory.h"
#include "tests/host/Registers.h"
#include "tests/host/Screen.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Post.h"
#include "tests/support/RunningSetup.h"
#include "tests/support/Tablet.h"

namespace {

using namespace Host;

// Names the row that has the focus. When the focus is on a node with a control, the text comes
// from the first such node under the same parent, so a test sees the question's prompt and not its
// value.
std::u16string FocusedText() {
  const SetupTreeNode* Node = GetFocusedNode();
  if (!Node) return u"nothing";
  const CONTROL_DESCRIPTOR* Control = Node->Item->GetControl();
  return Control ? Node->Parent->Find([](auto& Each) { return Each.Item->GetControl(); })->Item->GetValue().Text()
                 : Node->Item->GetValue().Text();
}

// The help has no handle of its own here: it is whichever shown label lies inside the help panel,
// and empty text if there is none.
std::u16string ShownHelp() {
  const CView* Panel = FindNodeById(gAdvancedPage, NODE_ADVANCED_HELP)->GetView();
  for (const CTextLabel* Label : ShownLabels()) {
    if (Panel->Encloses(Label->GetView())) return std::u16string{Label->GetText()};
  }
  return u"";
}

// For tests that start the setup themselves, to visit it more than once or to make its start fail.
void StartDriverForSetup() {
  PlugTablet();
  StartDriverOnBoard();
  CompleteConsoles();
}

TEST(AdvancedPage, ArrowsGoRoundTheTabs) {
  Host::EnterSetup();
  for (const EFI_FORM_ID Form :
       {FORM_TUNING, FORM_ADVANCED, FORM_MONITOR, FORM_BOOT, FORM_TOOLS, FORM_EXIT, FORM_FAVOURITES, FORM_MAIN}) {
    Press(SCAN_RIGHT);
    // Checked before the page settles: the active form changes with the key press, not at the end
    // of the slide.
    EXPECT_EQ(gActiveFormId, Form);
    Settle();
  }
  EXPECT_TRUE(Shows(u"System Language"));
  EXPECT_FALSE(Shows(u"Network Stack"));
  // The round has ended on the first tab, so Left has to wrap to the last.
  Press(SCAN_LEFT);
  EXPECT_EQ(gActiveFormId, FORM_FAVOURITES);
}

TEST(AdvancedPage, ATabRemembersItsSubPageAndEscapeLeadsBack) {
  Host::EnterSetup();
  // End goes to the last row of the page, the link to the sub-page.
  PressKeys({SCAN_END, u'\r'});
  EXPECT_TRUE(Shows(u"Main\\Security"));
  // Leaves the tab and comes back to it, which must lead to the sub-page and not to the top of the
  // tab.
  PressKeys({SCAN_RIGHT, SCAN_LEFT});
  Settle();
  EXPECT_TRUE(Shows(u"Main\\Security"));

  // Three different steps back: from the sub-page to the link that opened it, from the top page to
  // the question about quitting, and from that dialog to the row again.
  Press(SCAN_ESC);
  EXPECT_EQ(gActiveFormId, FORM_MAIN);
  EXPECT_EQ(FocusedText(), u"Security");
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Press(SCAN_ESC);
  EXPECT_EQ(FocusedText(), u"Security");
}

TEST(AdvancedPage, TabKeyReachesBothBarsAndComesBack) {
  Host::EnterSetup();
  // Moves off the first row, so that the end of the test can tell a return to the same row from a
  // fresh start at the top.
  Press(SCAN_DOWN);
  Press(u'\t');
  EXPECT_EQ(FocusedText(), u"Last Modified");
  PressKeys({u'\t', SCAN_RIGHT, SCAN_RIGHT});
  EXPECT_EQ(FocusedText(), u"MyFavorite(F3)");
  Press(u'\t');
  EXPECT_EQ(FocusedText(), u"System Date");
}

TEST(AdvancedPage, DownLeadsFromATabIntoItsForm) {
  Host::EnterSetup();
  InSetup([] { FocusNode(gLastTabItem->Node); });
  Press(SCAN_DOWN);
  EXPECT_EQ(FocusedText(), u"System Language");
}

// Coming back to a tab that was paged down, the focus is on its first question again, and so is the top of the page.
TEST(AdvancedPage, TheHeadingAboveTheFirstQuestionComesBackIntoSightWithIt) {
  Host::EnterSetup();
  PressKeys({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
  Settle();
  // Taken once the page is at rest, as the place to which the heading has to return.
  const Point Heading = PlaceOfText(u"CPU Fan");
  PressKeys({SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_RIGHT, SCAN_LEFT});
  Settle();
  EXPECT_EQ(FocusedText(), u"CPU Fan Airvane Control");
  EXPECT_EQ(PlaceOfText(u"CPU Fan").Y, Heading.Y);
}

// Home, Up from the row below it, and the page keys: however the first question takes the focus, the page shows from
// its top. Paged down a little, the page passes the first question by while its heading is out of sight.
TEST(AdvancedPage, TheFirstQuestionNeverHasTheFocusWithoutItsHeading) {
  const std::vector<Key> WalkDown(9, SCAN_DOWN);
  const struct {
    const char* Way;
    std::vector<Key> Keys;
    bool ToFirst;
  } Cases[] = {
      {"home", {SCAN_HOME}, true},
      {"up", std::vector<Key>(7, SCAN_UP), true},
      {"page up", {SCAN_PAGE_UP}, true},
      {"page down from the top", {SCAN_HOME, SCAN_PAGE_DOWN}, false},
  };
  Host::EnterSetup();
  // In German the texts to look for change, so the heading is Prozessor and the first question
  // Leistungsschub.
  ClickText(u"English");
  ClickText(u"Deutsch");
  Press(SCAN_RIGHT);
  Settle();
  const INT32 Top = PlaceOfText(u"Prozessor").Y;
  // The cases share one visit, each going on from where the one before it left the page.
  for (const auto& [Way, Keys, ToFirst] : Cases) {
    SCOPED_TRACE(Way);
    for (const Key Stroke : WalkDown) Press(Stroke);
    Settle();
    // Without this a case could pass on a page that never scrolled.
    ASSERT_LT(PlaceOfText(u"Prozessor").Y, Top);
    for (const Key Stroke : Keys) Press(Stroke);
    Settle();
    // Focus and scroll position are held to the same answer: either the first question has the
    // focus and the heading is in its place, or neither is so.
    EXPECT_EQ(FocusedText() == u"Leistungsschub", ToFirst) << ToUtf8(FocusedText());
    EXPECT_EQ(PlaceOfText(u"Prozessor").Y == Top, ToFirst);
  }
}

// The band lights up over the whole row, and the pictures before a link and the way back are no dead spots in it.
TEST(AdvancedPage, TheArrowsOfALinkAndOfTheWayBackTakeAClick) {
  Host::EnterSetup();
  // A column left of the texts, where the arrows are. The row comes from the text beside them.
  constexpr INT32 ArrowX = 31;
  Click({ArrowX, PlaceOfText(u"Security").Y});
  Settle();
  EXPECT_TRUE(Shows(u"Main\\Security"));
  Click({ArrowX, PlaceOfText(u"Main\\Security").Y});
  Settle();
  EXPECT_EQ(gActiveFormId, FORM_MAIN);
}

TEST(AdvancedPage, HiddenBootOptionsLeaveNoGap) {
  PutBootOption(1, {u"First"});
  PutBootOption(2, {.Description = u"Secret", .Attributes = LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN});
  PutBootOption(3, {u"Third"});
  PutOrder({1, 2, 3});
  Host::EnterSetup();
  GoToQuestion(u"Boot Configuration");
  // The numbers count the options shown and not the stored ones: the third option becomes #2, and
  // there is no #3.
  EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({u"Boot Option #1", u"First", u"Boot Option #2", u"Third"}));
  EXPECT_FALSE(Shows(u"Boot Option #3"));
  EXPECT_FALSE(Shows(u"Secret"));
}

TEST(AdvancedPage, TheLanguageChangesAtOnce) {
  Host::EnterSetup();
  // The focus is on the language question after entry, so the key picks its next value, French.
  // Title, prompts and help all have to follow without a restart.
  Press(u'+');
  EXPECT_TRUE(Shows(u"Mode avancé"));
  EXPECT_FALSE(Shows(u"System Date"));
  EXPECT_FALSE(Shows(u"The language of the setup, and of the boot menu and the password prompt at power-on."));
}

// A button that opened a dialog keeps the focus, and the arrows lead from its bar back into the form, to the row that
// had the focus and its help. Opened by its key, a dialog gives the focus back to the row at once.
TEST(AdvancedPage, FromEachBarAndItsDialogsTheArrowsLeadBackToTheRow) {
  // Back points from the bar to the form: down from the buttons above it, up from those below. A
  // button without a key of its own has no HotKey, and the first half of the test is skipped for
  // it.
  const struct {
    const char16_t* Button;
    std::optional<Key> HotKey;
    Key Back;
  } Cases[] = {
      {u"English", {}, SCAN_DOWN},
      {u"MyFavorite(F3)", SCAN_F3, SCAN_DOWN},
      {u"Airvane Control(F6)", SCAN_F6, SCAN_DOWN},
      {u"Search(F9)", SCAN_F9, SCAN_DOWN},
      {u"Lumet ON/OFF(F4)", SCAN_F4, SCAN_DOWN},
      {u"Last Modified", {}, SCAN_UP},
      {u"Hot Keys", SCAN_F1, SCAN_UP},
      {u"Search on FAQ", {}, SCAN_UP},
  };
  constexpr std::u16string_view Help = u"A name or number of your own that identifies this machine.";
  Host::EnterSetup();
  for (const auto& [Button, HotKey, Back] : Cases) {
    SCOPED_TRACE(ToUtf8(Button));
    if (HotKey) {
      GoToQuestion(u"Asset Tag");
      PressKeys({*HotKey, SCAN_ESC});
      EXPECT_EQ(FocusedText(), u"Asset Tag");
      EXPECT_EQ(ShownHelp(), Help);
    }
    // Starts from the row again, so that the click is judged by itself and not by what the key
    // left behind.
    GoToQuestion(u"Asset Tag");
    ClickText(Button);
    // Only when another page covers this one: on the page itself Escape would open the question
    // about quitting.
    if (gShownPage.Get() != gAdvancedPage.Get()) Press(SCAN_ESC);
    Settle();
    ASSERT_EQ(gShownPage.Get(), gAdvancedPage.Get());
    EXPECT_EQ(FocusedText(), Button);
    Press(Back);
    EXPECT_EQ(FocusedText(), u"Asset Tag");
    EXPECT_EQ(ShownHelp(), Help);
  }
}

// From the button of the language, the row that had the focus keeps it, and its help is in the new language.
TEST(AdvancedPage, TheRowKeepsTheFocusAndItsHelpThroughAChangeOfLanguage) {
  Host::EnterSetup();
  GoToQuestion(u"Asset Tag");
  ClickText(u"English");
  // Down goes from English to the next language, and Enter takes it.
  PressKeys({SCAN_DOWN, u'\r'});
  Settle();
  EXPECT_EQ(FocusedText(), u"Numéro d'inventaire");
  EXPECT_EQ(ShownHelp(), u"Un nom ou un numéro de votre choix qui identifie cette machine.");
  // The right text alone could belong to a row that only looks focused; a step up shows that the
  // arrows count from it too.
  Press(SCAN_UP);
  EXPECT_EQ(FocusedText(), u"Mot de passe utilisateur") << "the arrows go on from the row";
}

TEST(AdvancedPage, KeepsItsShapeOnOtherScreens) {
  for (const Resolution Mode : {Resolution{1024, 600}, Resolution{1920, 1080}}) {
    // Each resolution gets a process of its own, because the display modes have to be set before
    // the setup starts.
    InChildProcess([Mode] {
      SetDisplayModes({Mode});
      Host::EnterSetup();
      GoToQuestion(u"Network Stack");
      // The text sits 17 below the top of its row on a screen 768 high: about 13 at 600 and 24 at
      // 1080, give or take the rounding.
      EXPECT_NEAR(PlaceOfText(u"Network Stack").Y, GetFocusedNode()->GetView()->GetAbsY() + 17 * Mode.Height / 768, 2);
      return true;
    });
  }
}

// A whole visit: start, advanced mode, once round all the tabs, and out through the question about
// quitting. The global EnterSetup is spelled with its colons because the host's helper of the same
// name is in sight as well.
void VisitSetup() {
  Start([] { ::EnterSetup(); });
  Settle();
  InSetup(ShowAdvancedMode);
  for (UINTN Tab = 0; Tab < std::size(TAB_FORMS); ++Tab) Press(SCAN_RIGHT);
  PressKeys({SCAN_ESC, u'\r'});
  ASSERT_EQ(Finish(), RunState::Returned);
}

TEST(GraphicalSetup, TwentyVisitsHoldNoMoreMemoryThanTwo) {
  StartDriverForSetup();
  // What the first visits allocate for good is in the baseline, so growth in the 18 that follow is
  // a leak.
  VisitSetup();
  VisitSetup();
  const UINTN AfterTwo = PoolUsage().Bytes;
  for (int Visit = 2; Visit < 20; ++Visit) VisitSetup();
  EXPECT_LE(PoolUsage().Bytes, AfterTwo);
  // The last visit must also leave the screen black.
  EXPECT_TRUE(std::ranges::all_of(FrameBuffer(), [](auto Pixel) { return !Pixel.Red && !Pixel.Green && !Pixel.Blue; }));
}

TEST(GraphicalSetup, GivesThePostManagerItsSlotsBack) {
  StartDriverForSetup();
  const POST_MANAGER_PROTOCOL& Published = *Locate<POST_MANAGER_PROTOCOL>();
  // A copy, taken before the setup replaces anything; Published stays a reference to the live
  // table.
  const POST_MANAGER_PROTOCOL Before = Published;
  const auto AreOriginal = [&] {
    return std::array{
        Published.DisplayMsgBox == Before.DisplayMsgBox, Published.DisplayPostMenu == Before.DisplayPostMenu,
        Published.DisplayProgress == Before.DisplayProgress, Published.InitProgressBar == Before.InitProgressBar,
        Published.SetProgressBarPosition == Before.SetProgressBarPosition};
  };
  Start([] { ::EnterSetup(); });
  Settle();
  // Each of the five has to be replaced while the setup runs, or finding them unchanged afterwards
  // would prove nothing.
  EXPECT_THAT(AreOriginal(), testing::Each(false));
  InSetup(QuitGraphicalSetup);
  ASSERT_EQ(Finish(), RunState::Returned);
  EXPECT_THAT(AreOriginal(), testing::Each(true));
}

// Stands in for the database's own function, so that the setup fails to start.
EFI_STATUS EFIAPI RefuseNotify(const EFI_HII_DATABASE_PROTOCOL*, UINT8, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY,
                               EFI_HII_DATABASE_NOTIFY_TYPE, EFI_HANDLE*) {
  return EFI_OUT_OF_RESOURCES;
}

TEST(GraphicalSetup, AFailedStartShowsTheFrontPageFromWhichToLeaveOrTryAgain) {
  StartDriverForSetup();
  const auto StartAndFail = [] {
    // The refusal ends with this lambda, so a later attempt from the front page meets the real
    // function again.
    const ScopedValue Refusing{Locate<EFI_HII_DATABASE_PROTOCOL>()->RegisterPackageNotify, RefuseNotify};
    Start([] { ::EnterSetup(); });
    Settle();
    EXPECT_TRUE(Shows(u"Start"));
  };
  StartAndFail();
  // A dialog is opened and closed on the front page first, to show that it still answers. Then
  // Right moves off Start, and Enter leaves.
  PressKeys({SCAN_F10, SCAN_ESC, SCAN_RIGHT, u'\r'});
  ASSERT_EQ(Finish(), RunState::Returned);

  StartAndFail();
  // Enter without moving presses Start, and this time the setup comes up.
  Press(u'\r');
  Settle();
  InSetup(ShowAdvancedMode);
  EXPECT_TRUE(Shows(u"System Language"));
}

TEST(GraphicalSetup, ABoardSetUpForAPowerCycleGetsOne) {
  Host::EnterSetup();
  SetRegister(HardwareSpace::Port, RESET_CONTROL_PORT, RESET_CONTROL_POWER_CYCLE);
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_EQ(Finish(), RunState::Reset);
  // Port and value are written out, so a wrong constant in the code under test cannot agree with
  // itself.
  EXPECT_THAT(RegisterWrites(), testing::Contains(RegisterWrite{HardwareSpace::Port, 0xCF9, 0x0E}));
}

TEST(GraphicalSetup, SurvivesMemoryRunningOut) {
  StartDriverForSetup();
  // One visit under whatever failures have been set. It passes if the setup returns in the end,
  // however little of it came up.
  const auto Visit = [] {
    Start([] { ::EnterSetup(); });
    for (const Key Stroke : {Key{SCAN_F7}, Key{SCAN_RIGHT}, Key{u'+'}}) {
      RunFor(Milliseconds(5));
      // With allocations failing, the setup may have ended by itself before a key is due.
      if (IsRunning()) Press(Stroke);
    }
    // Memory comes back before the setup is told to quit, and a pending reset is dropped, because
    // only a plain return counts as survival.
    FailAllocations(0, 0);
    gResetRequired = false;
    QuitGraphicalSetup();
    return Finish() == RunState::Returned;
  };
  // The first visit makes the allocations that happen only once, so the second gives the number
  // that a usual visit makes.
  Visit();
  const UINTN Before = PoolUsage().Requests;
  Visit();
  const UINTN Requests = PoolUsage().Requests - Before;
  constexpr UINTN Samples = 40;
  for (UINTN Sample = 0; Sample < Samples; ++Sample) {
    // Spreads the failures evenly over a visit: with 4000 requests they begin after 0, 100, 200
    // and so on. Odd samples lose one allocation, even ones all that follow.
    FailAllocations(Requests * Sample / Samples, Sample % 2 ? 1 : SIZE_MAX);
    ASSERT_TRUE(Visit()) << Sample;
  }
}

// The column of the values, for clicks on a row's control and not on its prompt.
constexpr INT32 VALUE_X = 560;

// Carries the text from a case's Before to its Check, which share nothing else.
std::u16string& FocusBefore() {
  static std::u16string Text;
  return Text;
}

// The Advanced tab has rows under a dialog's buttons.
void OpenOverLongTab(Key DialogKey) {
  PressKeys({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
  Settle();
  // Remembered before the dialog takes the focus. A second press that got through to the page
  // would move it to the row under the button.
  FocusBefore() = FocusedText();
  Press(DialogKey);
}

// A double click acts once. Its second press goes to none of what the first brought up (a mode, a sub-page, a
// or a dialog) nor to what a closed dialog uncovers; the first click's view is left as it stands.
TEST(GraphicalSetup, ADoubleClickActsOnceWhereverItsFirstClickLeads) {
  // Before brings up the view, Where finds the spot to click once that view is at rest, and Check
  // tells what one click alone would have left.
  const struct {
    const char* What;
    std::function<void()> Before;
    std::function<Point()> Where;
    std::function<void()> Check;
  } Cases[] = {
      {"advanced mode's mode button", [] {}, [] { return PlaceOfText(u"NimoMode(F7)"); },
       [] { EXPECT_TRUE(Shows(u"Advanced Mode(F7)")) << "the dashboard, with no dialog over it"; }},
      {"the dashboard's mode button", [] { Press(SCAN_F7); }, [] { return PlaceOfText(u"Advanced Mode(F7)"); },
       [] { EXPECT_TRUE(Shows(u"NimoMode(F7)")) << "advanced mode, with no dialog over it"; }},
      {"a sub-page",
       [] {
         PressKeys({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
       },
       [] { return PlaceOfText(u"Boot Configuration"); }, [] { EXPECT_TRUE(Shows(u"Boot\\Boot Configuration")); }},
      {"a drop-down", [] { GoToQuestion(u"Performance Boost"); },
       [] {
         return Point{VALUE_X, PlaceOfText(u"Performance Boost").Y};
       },
       [] { EXPECT_TRUE(GetFocusedNode()->WidgetAs<CDropDown>()->IsOpen()); }},
      {"a dialog's Cancel", [] { OpenOverLongTab(SCAN_ESC); }, [] { return PlaceOfText(u"Cancel"); },
       [] { EXPECT_EQ(FocusedText(), FocusBefore()); }},
      {"a dialog's Ok", [] { OpenOverLongTab(SCAN_F1); }, [] { return PlaceOfText(u"Ok"); },
       [] { EXPECT_EQ(FocusedText(), FocusBefore()); }},
      {"the bottom bar's Last Modified", [] {}, [] { return PlaceOfText(u"Last Modified"); },
       [] { EXPECT_NE(gShownPage.Get(), gAdvancedPage.Get()) << "its dialog stays open"; }},
      {"the bottom bar's Hot Keys", [] {}, [] { return PlaceOfText(u"Hot Keys"); },
       [] { EXPECT_NE(gShownPage.Get(), gAdvancedPage.Get()) << "its dialog stays open"; }},
  };
  for (const auto& [What, Before, Where, Check] : Cases) {
    SCOPED_TRACE(What);
    InChildProcess([&] {
      Host::EnterSetup();
      Before();
      Settle();
      // Found once and used for both clicks: after the first, the text may be gone and something
      // else may lie there. Nothing settles in between, so the two make a double click.
      const Point At = Where();
      Click(At);
      Click(At);
      Settle();
      Check();
      return true;
    });
  }
}

// Quick Rights, and Enter on the Exit tab's first row while its page slides in: behind the dialog stands that page, in
// its place, and not the Tools tab's page fading out.
TEST(AdvancedPage, ADialogOpenedWhileATabSlidesInStandsOverThatTab) {
  Host::EnterSetup();
  // Six steps from Main, the last onto Exit.
  for (int Tab = 0; Tab < 6; ++Tab) Press(SCAN_RIGHT);
  // Enter is queued straight after the tab key, with no wait for the page to settle, so it arrives
  // during the slide.
  BufferKey(u'\r');
  // Waits only until the dialog is up. A full settle would let the slide finish and hide what is
  // tested.
  ASSERT_TRUE(RunUntil([] { return gShownPage.Get() != gAdvancedPage.Get(); }, Seconds(1)));
  EXPECT_EQ(MarkedTabs(), std::vector<std::u16string>{u"Exit"});
  EXPECT_EQ(gActiveFormId, FORM_EXIT);
  // The page has to be at its final place and fully opaque already, not stopped halfway.
  const CView* Page = gCurrentFormPage->GetView();
  EXPECT_TRUE(Page->GetVisible());
  EXPECT_EQ(Page->GetX(), 0);
  EXPECT_EQ(Page->GetAlpha(), ALPHA_OPAQUE);
}

}  // namespace
