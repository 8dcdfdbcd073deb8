// Text-mode pages: moving about in them and between them.
#include "board/forms/Tabs.h"
#include "engine/Engine.h"
#include "engine/lib/HiiString.h"
#include "forms/browser/FormBrowser.h"
#include "tests/forms/controls/RunnerFixture.h"
#include "tests/host/Memory.h"

namespace {

// Tests that walk through pages in the loop of RunnerFixture. They send keys and clicks, then read
// the focus, the menu bar, the help column and the scroll bar back from the screen cells.
class TextPages : public RunnerFixture {
 protected:
  // Both ends are included. Each id doubles as the byte offset, so row Q7 edits byte 7 of the
  // driver's data and no two rows share storage.
  Ops Rows(int First, int Last) {
    Ops Result;
    for (int Id = First; Id <= Last; ++Id) Result += Byte(Named(Id, Id));
    return Result;
  }
  // One character for each page row, 25 in all, with the arrows at the two ends. A page that fits
  // yields 25 spaces.
  static std::u16string ScrollBar() {
    std::u16string Bar;
    for (int Row = FirstRow; Row <= LastRow; ++Row) Bar += Host::CellAt(BarColumn, Row).Char;
    return Bar;
  }
};

TEST_F(TextPages, TheBoardsTabsAndSubPagesAreReachedByKeys) {
  RunBoardForm(FORM_MAIN);
  EXPECT_THAT(Cells(1, 0, 100), testing::ContainsRegex("My Favorites +Main .* Advanced .* Boot +Tools +Exit$"));
  EXPECT_EQ(Focused(), "System Date");
  EXPECT_TRUE(ScreenShows(u"F2: Previous Values"));
  const std::string DateHelp = Cells(FirstRow, 67, 99);

  GoTo("Security");
  EXPECT_NE(Cells(FirstRow, 67, 99), DateHelp);
  Press(u'\r');
  EXPECT_EQ(Focused(), "Administrator Password");
  EXPECT_THAT(Cells(1, 0, 100), testing::MatchesRegex(" +Main"));
  // The menu bar of a sub-page holds nothing but Main, so Right has no tab to move to and the form
  // stays.
  Press(SCAN_RIGHT);
  EXPECT_EQ(ShownForm(), Board::FORM_SECURITY);
  Press(SCAN_ESC);
  EXPECT_EQ(Focused(), "Security");

  // The bar is a ring. Left from Main gives My Favorites and then wraps to Exit; three times Right
  // gives My Favorites, Main and the tab after it.
  PressKeys({SCAN_LEFT, SCAN_LEFT});
  EXPECT_EQ(ShownForm(), FORM_EXIT);
  PressKeys({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
  EXPECT_EQ(ShownForm(), FORM_TUNING);
}

TEST_F(TextPages, LookingAtEveryPageOfTheBoardChangesNoValue) {
  RunBoardForm(FORM_MAIN);
  // Cleared once the form is up, so that only what the walk itself does can set it.
  gVariablesChanged = false;
  for (const PAGE_DESCRIPTOR& Shown : gPageList) {
    // A descriptor may have no page object behind it; there is nothing to show then.
    if (!gApplication->GetPage(Shown.PageNumber)) continue;
    gApplication->ShowPage(Shown.PageNumber, NAVIGATION::Link);
    // Moving to the last row makes a long page scroll, so its lower rows are looked at too.
    Press(SCAN_END);
    EXPECT_FALSE(gVariablesChanged) << Shown.FormId;
  }
}

TEST_F(TextPages, TheRootPageOffersTheEnginesOwnLines) {
  RunBoardForm(FORM_MAIN);
  gApplication->ShowPage(0, NAVIGATION::Link);
  // Up on the first row wraps to the last, which brings the end of the engine's lines into focus.
  Press(SCAN_UP);
  EXPECT_EQ(PromptAt(FirstRow), "Load Fail-Safe Defaults");
  EXPECT_EQ(Focused(), "Reset Without Saving");
  EXPECT_TRUE(ScreenShows(u"Abandon all Data"));
}

TEST_F(TextPages, ALongPageScrollsAndSkipsHiddenAndGreyedRows) {
  // Q2 and Q3 get no row and Q4 is grey, which leaves 58 rows for 25 lines: Q1, Q4 and Q5 to Q60.
  // From the second row on, row n holds Q(n+2), so the first screen ends with Q27. The bar fills
  // 10 of the 23 cells between its arrows, since 23 * 25 / 58 is about 9.9.
  RunForm({Rows(1, 1), SuppressIf(True(), Rows(2, 3)), GrayOutIf(True(), Rows(4, 4)), Rows(5, 60)});
  EXPECT_EQ(PromptAt(FirstRow + 1), "Q4");
  EXPECT_EQ(Host::CellAt(PromptColumn, FirstRow + 1).Attribute, EFI_TEXT_ATTR(EFI_DARKGRAY, EFI_LIGHTGRAY));
  EXPECT_EQ(ScrollBar(), u"▲██████████░░░░░░░░░░░░░▼");

  // The steps build on one another. Down passes over the grey Q4, and both ends wrap. Page Down
  // moves the top by 25 rows, from row 1 to row 26 (Q28), and puts the focus on the bottom row,
  // Q52; near the end the top stops at row 34 (Q36). Page Up goes from there to row 9 (Q11) and
  // puts the focus on the top row.
  const struct {
    Host::Key Key;
    const char *Focus, *Top, *Bottom;
  } Steps[] = {
      {SCAN_DOWN, "Q5", "Q1", "Q27"},        {SCAN_UP, "Q1", "Q1", "Q27"},          {SCAN_UP, "Q60", "Q36", "Q60"},
      {SCAN_DOWN, "Q1", "Q1", "Q27"},        {SCAN_PAGE_DOWN, "Q52", "Q28", "Q52"}, {SCAN_DOWN, "Q53", "Q29", "Q53"},
      {SCAN_PAGE_DOWN, "Q60", "Q36", "Q60"}, {SCAN_PAGE_UP, "Q11", "Q11", "Q35"},   {SCAN_UP, "Q10", "Q10", "Q34"},
      {SCAN_HOME, "Q1", "Q1", "Q27"},        {SCAN_END, "Q60", "Q36", "Q60"},
  };
  for (const auto& Step : Steps) {
    Press(Step.Key);
    // Fatal, because each later step starts from the position this one leaves.
    ASSERT_THAT((std::array{Focused(), PromptAt(FirstRow), PromptAt(LastRow)}),
                ElementsAre(Step.Focus, Step.Top, Step.Bottom))
        << "step " << &Step - Steps;
  }
  EXPECT_EQ(ScrollBar(), u"▲░░░░░░░░░░░░░██████████▼");
}

TEST_F(TextPages, TheScrollBarComesAndGoesWithTheRowThatDoesNotFit) {
  // Q1 to Q25 fill the 25 lines exactly. Q26 is hidden while Q1 is 0, so + on Q1 brings in a 26th
  // row and the bar with it, and - takes both away.
  RunForm({Rows(1, 25), SuppressIf(EqIdVal(1, 0), Rows(26, 26))});
  const std::u16string None(LastRow - FirstRow + 1, u' ');
  EXPECT_EQ(ScrollBar(), None);
  Press(u'+');
  EXPECT_EQ(ScrollBar().front(), u'▲');
  Press(u'-');
  EXPECT_EQ(ScrollBar(), None);
}

TEST_F(TextPages, ALongHelpScrolls) {
  QUESTION Explained = Named(1, 0);
  // Twelve lines of help for an area of eleven: only one step of scrolling is possible. The second
  // m changes nothing, and the area runs from b to l.
  Explained.Help = Driver.Text(u"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl");
  RunForm({Byte(Explained), Rows(2, 2)});
  Type(u"mm");
  EXPECT_EQ(Cells(FirstRow, 67, 99) + Cells(FirstRow + 10, 67, 99), "bl");
  // Q2 has no help, so the text of Q1 must be wiped from the whole area.
  Press(SCAN_DOWN);
  EXPECT_EQ(Cells(FirstRow, 67, 99) + Cells(FirstRow + 10, 67, 99), "");
}

TEST_F(TextPages, EscRetracesTheLinksAndADriverMayRefuseOne) {
  RecordChanges();
  // Form 3 can be reached from form 1 directly or by way of form 2. Taking the longer way shows
  // that Esc follows the path taken: from 3 to 2, then to 1.
  RunForms({Form(1, 0, {Link(Named(1, 0), 3), Link(Reported(2, 0), 2)}), Form(2, 0, Link(Named(3, 0), 3)),
            Form(3, 0, Rows(4, 4))});
  GoTo("Q2");
  // The driver's answer to the changing callback decides whether the link is followed. An error
  // such as access denied keeps form 1 on show, while unsupported counts as no objection.
  Verdict = EFI_ACCESS_DENIED;
  Press(u'\r');
  EXPECT_EQ(ShownForm(), 1);
  Verdict = EFI_UNSUPPORTED;
  Type(u"\r\r");
  EXPECT_EQ(ShownForm(), 3);
  for (const EFI_FORM_ID Expected : {2, 1}) {
    Press(SCAN_ESC);
    EXPECT_EQ(ShownForm(), Expected);
  }
}

TEST_F(TextPages, ALinkLandsOnItsQuestionWhereverThatIs) {
  const Ops Checked = Byte(Named(2, 2), InconsistentIf(0, False()));  // a record that gets no row
  // Q40 is the 39th row of form 2, beyond the first 25, so the page has to scroll to show it. The
  // rowless record before it makes a count of records differ from a count of rows.
  RunForms({Form(1, 0, FarLink(Named(1, 0), {.QuestionId = 40, .FormId = 2})), Form(2, 0, {Checked, Rows(3, 45)})});
  Press(u'\r');
  EXPECT_EQ(Focused(), "Q40");
}

TEST_F(TextPages, AnInconsistentValueKeepsTheUserOnItsRowAndIsNotSaved) {
  const Ops Checked = Byte(Named(2, 2), InconsistentIf(Driver.Text(u"Not thirteen"), EqIdVal(2, 13)));
  RunForms({Form(1, 0, Link(Named(1, 0), 2)), Form(2, 0, {Checked, Rows(3, 3)})});
  // Enter follows the link, and 13 is left in the box of Q2 without an Enter, so each key below
  // has to deal with a value not yet accepted.
  Type(u"\r13");
  for (const Host::Key Key : {Host::Key{SCAN_DOWN}, Host::Key{SCAN_ESC}, Host::Key{SCAN_F11}}) {
    Press(Key);
    EXPECT_TRUE(Acknowledge(u"Not thirteen"));
    EXPECT_EQ(Focused(), "Q2");
  }
  const Host::TextPosition Save = Host::FindOnScreen(u"Save & Exit");
  Click(Save.Column, Save.Row, CLICK_LEFT);
  // The order matters: the question about saving comes first, and only agreeing to it runs the
  // check that brings up the driver's message. The driver's byte stays 0.
  EXPECT_TRUE(Acknowledge(u"Save configuration and exit?") && Acknowledge(u"Not thirteen"));
  EXPECT_EQ(Driver.Data[2], 0);

  // One step away from 13 the rule no longer holds, and the row can be left.
  PressKeys({u'+', SCAN_DOWN});
  EXPECT_EQ(Focused(), "Q3");
}

TEST_F(TextPages, AModalPageIsLeftNeitherByKeyNorByClick) {
  RunForms({Form(1, 0, Link(Named(1, 0), 2)), Form(2, 0, {Op(EFI_IFR_MODAL_TAG_OP), Rows(2, 2)})});
  PressKeys({u'\r', SCAN_ESC, SCAN_LEFT});
  // Column 70 lies to the right of the scroll bar, where the key legend stands. The click is the
  // mouse's way of asking for Esc.
  Click(70, Host::FindOnScreen(u"ESC: Exit").Row, CLICK_LEFT);
  EXPECT_EQ(ShownForm(), 2);
}

TEST_F(TextPages, TheKeyLegendCanBeClicked) {
  RunForms({Form(1, 0, Link(Named(1, 0), 2)), Form(2, 0, Byte(Named(2, 2), Default(7)))});
  const auto ClickLine = [&](std::u16string_view Line) { Click(70, Host::FindOnScreen(Line).Row, CLICK_LEFT); };
  // Q2 goes from 0 to 1. Previous values bring back 0 and optimized defaults give 7, which is what
  // the save at the end writes to the driver.
  Type(u"\r+");
  ClickLine(u"F1: General Help");
  EXPECT_TRUE(Acknowledge(u"K/M: Scroll Help"));
  ClickLine(u"F2: Previous Values");
  EXPECT_TRUE(Acknowledge(u"Load Previous Values?"));
  EXPECT_EQ(FocusedValue(), "0");
  ClickLine(u"F3: Optimized Defaults");
  EXPECT_TRUE(Acknowledge(u"Load Optimized Defaults?"));
  EXPECT_EQ(FocusedValue(), "7");
  ClickLine(u"ESC: Exit");
  EXPECT_EQ(ShownForm(), 1);
  // Esc on a linked page only goes back; leaving the setup takes the save below.
  EXPECT_FALSE(gApplication->ExitRequested);
  ClickLine(u"F4: Save & Exit");
  EXPECT_TRUE(Acknowledge(u"Save configuration and exit?"));
  EXPECT_EQ(Driver.Data[2], 7);
  EXPECT_TRUE(gApplication->ExitRequested);
}

TEST_F(TextPages, AMenuBarThatIsTooLongShowsTheScreenOfItsPage) {
  RunBoardForm(FORM_MAIN);
  const PAGE_DESCRIPTOR& Main = gPageList[gApplication->CurrentPage];
  // A title of 70 characters cannot share the 100 columns with all the other tabs, so the bar has
  // to be split into screens. An arrow marks the side on which more tabs follow.
  SetHiiStringAllLanguages(Main.HiiHandle, Main.Title, std::u16string(70, u'w').c_str());
  Press(SCAN_DOWN);
  EXPECT_THAT(Cells(1, 0, 100), testing::MatchesRegex(" +My Favorites +w{70} .*►"));
  PressKeys({SCAN_LEFT, SCAN_LEFT});
  EXPECT_THAT(Cells(1, 0, 100), testing::MatchesRegex(" +◄ [^w]* Exit"));
}

TEST_F(TextPages, AReplacedFormIsShownOnceItsPageIsRebuilt) {
  RunForm(Rows(1, 1));
  Driver.Publish(Form(1, 0, Rows(2, 2)));
  // The old page still handles a key after its form has been replaced; the new rows count from the
  // rebuild on.
  Press(SCAN_DOWN);
  ASSERT_EQ(gApplication->RebuildPage(gApplication->CurrentPage), EFI_SUCCESS);
  Press(u'+');
  EXPECT_EQ(Focused() + "=" + FocusedValue(), "Q2=1");
}

TEST_F(TextPages, EveryPageKeepsItsNumberWhenMemoryRunsOut) {
  ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  int PagesLost = 0;
  for (UINTN Successes = 0; Successes < 60; ++Successes) {
    // Each round moves the failing allocation one further on, so the failure hits different points
    // in the making of the application.
    Host::FailAllocations(Successes, 1);
    const EFI_STATUS Status = CreateApplication();
    // The status and the pointer must agree: either an application exists or the call reports that
    // memory ran out.
    ASSERT_EQ(Status, gApplication ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES);
    for (UINT16 Number = 0; gApplication && Number < gPageList.Size(); ++Number) {
      if (const ORV_PAGE* Made = gApplication->GetPage(Number)) {
        // A page that could not be made must leave a gap. If later pages moved up, page numbers
        // held elsewhere would lead to the wrong page.
        ASSERT_EQ(Made->Descriptor().PageNumber, Number);
      } else {
        PagesLost += gPageList[Number].IsLive();
      }
    }
  }
  // Proves that some failure did hit the making of a page; otherwise the loop would have shown
  // nothing.
  EXPECT_GT(PagesLost, 0);
}

TEST_F(TextPages, AnApplicationShutsSendFormOutUntilTheEngineIsFreed) {
  ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  ASSERT_EQ(CreateApplication(), EFI_SUCCESS);
  // No form handles are given, so the call is invalid in itself. While an application exists it is
  // turned away as unsupported before that matters; once the engine is freed, the arguments are
  // looked at.
  const auto Send = [] {
    return gFormBrowser2Protocol.SendForm(&gFormBrowser2Protocol, nullptr, 0, nullptr, 0, nullptr, nullptr);
  };
  Host::ScriptKeys({u'\r'});
  EXPECT_EQ(Send(), EFI_UNSUPPORTED);
  FreeEngineResources(EFI_SUCCESS);
  EXPECT_EQ(Send(), EFI_INVALID_PARAMETER);
}

}  // namespace
