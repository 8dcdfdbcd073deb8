// The list box and the drop-down.
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/lists/DropDown.h"
#include "gui/widgets/lists/OptionMarkup.h"
#include "gui/widgets/pages/PageContainer.h"
#include "gui/widgets/rows/ItemRowContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "tests/gui/controls/ControlFixture.h"

namespace {

using A = Attribute;

// True only if the whole row lies within the list. The row must exist.
bool Shows(const CListBox* List, INT32 Row) {
  return List->GetView()->GetRect().Contains(List->GetRow(Row)->GetView()->GetRect());
}

std::vector<INT32> HighlightedRows(const CListBox* List) {
  std::vector<INT32> Rows;
  // The rows end at the first null. Collecting all the highlighted ones lets a test notice a
  // second highlight that was left behind.
  for (INT32 Row = 0; List->GetRow(Row); ++Row) {
    const Look Shown = List->GetRow(Row)->GetLook();
    if (Shown == Look::Focused || Shown == Look::HoverFocused) Rows.push_back(Row);
  }
  return Rows;
}

class ListBox : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // The height of 0 leaves the list to size itself by its rows. ReportClickOutside is what turns
    // a click elsewhere into a cancellation.
    List = Make<CListBox>(Pages(), At(100, 100), Size(200, 0), Font(16), With(A::ReportClickOutside));
    Give(List, VALUE_KIND_OPTION, TypedValue::FromNumber(0), NumberedOptions(25));
    Focus(List);
  }

  CListBox* List;
};

TEST_F(ListBox, KeysMoveOneHighlightAndKeepItInSight) {
  // Arrows and pages stop at the ends, so a page down from 20 lands on 24 and a page up from there
  // on 5. Minus and plus wrap, from 0 to 24 and back, and report their choice at once, whereas the
  // other moves report nothing.
  const std::pair<Host::Key, INT32> Steps[] = {
      {SCAN_UP, 0},   {SCAN_PAGE_DOWN, 19}, {SCAN_DOWN, 20}, {SCAN_PAGE_DOWN, 24}, {SCAN_DOWN, 24}, {SCAN_PAGE_UP, 5},
      {SCAN_HOME, 0}, {u'-', 24},           {u'+', 0},       {SCAN_END, 24},       {SCAN_UP, 23},
  };
  for (const auto& [Key, Row] : Steps) {
    Press(Key);
    // The scroll has to end before the row can be expected in sight.
    RunFor(110);
    EXPECT_THAT(HighlightedRows(List), ElementsAre(Row));
    EXPECT_TRUE(Shows(List, Row)) << Row;
  }
  Press(u'\r');
  Press(SCAN_ESC);
  EXPECT_THAT(Events, ElementsAre(Chosen(24), Chosen(0), Chosen(23), RecordedEvent{WIDGET_EVENT_CANCELLED}));
  // Nothing has written a choice back, so the value is still 0 and Escape returns the highlight to
  // it.
  EXPECT_THAT(HighlightedRows(List), ElementsAre(0));
}

TEST_F(ListBox, AKeyDuringAScrollStillEndsInSight) {
  Press(SCAN_END);
  // Home arrives while the scroll towards the end is still under way, so the later target has to
  // win.
  Press(SCAN_HOME);
  RunFor(200);
  EXPECT_TRUE(Shows(List, 0));
}

TEST_F(ListBox, DraggingScrollsFlingingGlidesAndOnlyAClickChooses) {
  Drag({150, 300}, {150, 180});
  // Dragging up by 120 moves the list by five rows of 24, which pushes row 4 out at the top.
  EXPECT_TRUE(Shows(List, 14) && !Shows(List, 15) && !Shows(List, 4));
  Fling({150, 300}, {150, 200}, 50);
  RunFor(3000);
  EXPECT_TRUE(Shows(List, 24));
  Click(List->GetRow(20));
  Click(AddOther());
  EXPECT_THAT(Events, ElementsAre(Chosen(20), RecordedEvent{WIDGET_EVENT_CANCELLED}));
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(ListBox, AShorterListLosesItsSurplusRowsAndSurvivesAnIndexBeyondThem) {
  // The highlight stands on row 24 when the list shrinks to two rows, so both it and the value 7
  // point beyond the end. Enter must then choose the last row, 1.
  Press(SCAN_END);
  List->SetQuestionData(NumberedOptions(2));
  List->SetValue(TypedValue::FromNumber(7));
  RunFor(200);
  EXPECT_EQ(List->GetRow(2), nullptr);
  EXPECT_EQ(List->GetView()->GetHeight(), 2 * 24 + 8);
  EXPECT_TRUE(Shows(List, 0) && Shows(List, 1));
  Press(SCAN_ESC);
  Press(u'\r');
  EXPECT_THAT(TakeActivations(), ElementsAre(Chosen(1)));

  List->SetQuestionData(NumberedOptions(0));
  // With no rows at all, neither moving, stepping nor choosing may report anything.
  for (const Host::Key Key : std::initializer_list<Host::Key>{SCAN_END, SCAN_PAGE_DOWN, u'+', u'-', u'\r'}) Press(Key);
  EXPECT_THAT(Events, IsEmpty());
}

TEST_F(ListBox, InADialogAChoiceEndsTheLoopAndIsNotReported) {
  // With a dialog open the choice goes into globals and ends the modal loop instead of raising an
  // event. Down moves from row 0 to row 1, hence the choice of 1.
  gDialogOpen = true;
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_TRUE(gOptionPopupChosen && App.ModalQuit);
  EXPECT_EQ(gOptionPopupChoice, 1);
  EXPECT_THAT(Events, IsEmpty());
}

// The two digits after the letter limit the length: 05 cuts "Hello, world" to "Hello", and FF,
// more than there is, takes the text to its end. A marker that breaks off early is ordinary text,
// with the colour 0.
TEST(OptionMarkup, IsNeverReadPastTheEndOfTheText) {
  const struct {
    TextView Option, Text;
    Argb Color;
  } Cases[] = {
      {u"[:C 05 FFFF0000 FF000000]Hello, world", u"Hello", RED},
      {u"[:C FF FFff0000 FF000000]Hi", u"Hi", OPAQUE_BLACK},
      {u"[:C 05 FFFF0000", u"[:C 05 FFFF0000", 0},
      {u"[:", u"[:", 0},
  };
  for (const auto& [Option, Text, Color] : Cases) {
    EXPECT_EQ(ReadOption(Option).Text, Text);
    EXPECT_EQ(ReadOption(Option).Color, Color);
  }
  EXPECT_FALSE(EndsWithMarker(*OptionsOf({u"A", u"B", u"[:S"})));
  EXPECT_EQ(ReadStatus(*OptionsOf({u"A", u"B", u"[:S FF R    ]Hot"}))->Text, u"Hot");
}

class DropDown : public ControlFixture {
 protected:
  // In a row that clips it. Like the screens, the callback sets the value that was chosen.
  void Add(Ref<CQuestionData> Options, UINT64 Index = 0, INT32 Y = 100) {
    Row = Make<CSetupItemWidget>(Pages(), At(100, Y), Size(400, 34));
    Field = Make<CDropDown>(Row->ContentView, Size(200, 34), Font(16), TextColor(GREEN));
    Give(Field, VALUE_KIND_OPTION, TypedValue::FromNumber(Index), std::move(Options));
    Focus(Field);
    // Writing the value back makes successive choices build on one another. The number is read
    // without a check, so an event that reaches this callback must carry one.
    OnEvent = [this](WidgetEvent& Event) { Field->SetValue(TypedValue::FromNumber(*Event.Number)); };
  }

  CSetupItemWidget* Row;
  CDropDown* Field;
};

TEST_F(DropDown, PageDownReachesTheTwentiethOfTwentyFiveOptionsAndItReopensThere) {
  Add(NumberedOptions(25));
  Press(u'\r');
  EXPECT_FALSE(gTransitionDone);
  Press(SCAN_PAGE_DOWN);
  Press(u'\r');
  EXPECT_THAT(Events, ElementsAre(Chosen(19)));
  EXPECT_EQ(Field->Title->GetText(), u"Option T");
  EXPECT_TRUE(gTransitionDone && !Field->IsOpen());

  // The value changes while the list is closed. Opening has to start from the value 2 and not from
  // row 19, where the last choice was made.
  Field->SetValue(TypedValue::FromNumber(2));
  Press(u'\r');
  EXPECT_THAT(HighlightedRows(Field->Popup), ElementsAre(2));
  EXPECT_TRUE(Shows(Field->Popup, 2));
}

TEST_F(DropDown, ThePointerOpensItByFieldOrArrowAndChooses) {
  Add(NumberedOptions(4));
  const CWidget* Other = AddOther();
  for (const CWidget* Opener : std::initializer_list<CWidget*>{Field, Field->OpenButton}) {
    // Each pass starts with the focus elsewhere and the list closed. On the second pass 3 is
    // already the value, and choosing it again is still reported.
    Focus(Other);
    Click(Opener);
    Click(Field->Popup->GetRow(3));
    EXPECT_THAT(TakeEvents(), ElementsAre(Chosen(3)));
    EXPECT_FALSE(Field->IsOpen());
  }
}

TEST_F(DropDown, EveryWayOutClosesItWithoutAChoice) {
  Add(NumberedOptions(4), 1);
  const CWidget* Other = AddOther();
  const std::function<void()> Ways[] = {
      [&] { Press(SCAN_ESC); },
      [&] { Press(SCAN_LEFT); },
      [&] { Click(Field); },
      [&] { Click(Field->OpenButton); },
      [&] {
        Click(Point{600, 600});
      },
      [&] { Focus(Other); },
      [&] { Field->SetState(WidgetState::Hidden); },
      [&] { Row->GetView()->RemoveFromParent(); },
  };
  for (const auto& Leave : Ways) {
    // Enabling undoes the Hidden state left by one of the ways.
    Enable(*Field);
    Focus(Field);
    Press(u'\r');
    Press(SCAN_DOWN);
    // The rectangle is noted while the list is open. There must be ink in it now, or finding none
    // later would prove nothing.
    const Rect List = Field->Popup->GetView()->GetRect();
    ASSERT_FALSE(InkBounds(List).Empty());
    Leave();
    Settle();
    EXPECT_TRUE(InkBounds(List).Empty() && gTransitionDone) << &Leave - Ways;
  }
  EXPECT_THAT(Events, IsEmpty());
}

TEST_F(DropDown, PlusAndMinusStepFromTheValueWithoutOpening) {
  Add(NumberedOptions(4), 1);
  Press(u'\r');
  Press(SCAN_END);
  Press(SCAN_ESC);
  // Escape leaves the value at 1 although the highlight had reached 3. The steps then give 2, 3, 0
  // by wrapping, and 3 again by wrapping back.
  Type(u"+++-");
  EXPECT_THAT(Events, ElementsAre(Chosen(2), Chosen(3), Chosen(0), Chosen(3)));
  EXPECT_FALSE(Field->IsOpen());
}

TEST_F(DropDown, NearTheBottomItOpensUpwardsAndMayBeDestroyedByItsChoice) {
  Add(NumberedOptions(25), 0, 700);
  // This replaces the callback that Add installed, so it must come after Add. The row is removed
  // while its own choice is being reported, and the drop-down must not touch itself afterwards.
  OnEvent = [this](WidgetEvent&) { Row->GetView()->RemoveFromParent(); };
  Press(u'\r');
  // The field starts at 700, so the list ends 2 above it.
  EXPECT_EQ(Field->Popup->GetView()->GetRect().Bottom, 698);
  Click(Field->Popup->GetRow(1));
  EXPECT_THAT(Events, ElementsAre(Chosen(1)));
  EXPECT_TRUE(InkBounds({0, 0, 1024, 768}).Empty());
}

// A popup that closes puts its row back among the others: rows brought to the front meanwhile go back into their
// order, and every shown row stays where the column stacks it, whatever runs of rows are hidden.
TEST_F(DropDown, ClosingItKeepsALongColumnStackedAndInOrder) {
  auto* List = Make<CVerticalListContainer>(Pages(), At(0, 100), Size(500, 400));
  std::vector<CView*> Rows;
  CItemRowContainer* Third = nullptr;
  for (int Index = 0; Index < 300; ++Index) {
    auto* Each = Make<CItemRowContainer>(List->GetFocusTarget(), Size(480, 30));
    if (Index == 2) Third = Each;
    Rows.push_back(Each->GetView());
  }
  Field = Make<CDropDown>(Third->GetFocusTarget(), Size(200, 30), Font(16));
  Give(Field, VALUE_KIND_OPTION, TypedValue::FromNumber(0), NumberedOptions(4));
  const auto HideRun = [&](int First, int Count, bool Hidden) {
    for (int Index = First; Index < First + Count; ++Index) Rows[Index]->SetVisible(!Hidden);
  };
  HideRun(20, 50, true);
  HideRun(100, 150, true);

  // The changes add up from case to case: rows 5 to 14 are hidden by one and shown again by the
  // next. Rows 20 to 69 stay hidden throughout.
  const std::function<void()> WhileOpen[] = {
      [] {},
      [&] { Rows[1]->BringToFront(); },
      [&] { Rows[299]->SendToBack(); },
      [&] { HideRun(5, 10, true); },
      [&] { HideRun(5, 10, false); },
      [&] { HideRun(100, 150, false); },
  };
  for (const auto& Change : WhileOpen) {
    SCOPED_TRACE(&Change - WhileOpen);
    Focus(Field);
    Press(u'\r');
    ASSERT_TRUE(Field->IsOpen());
    Change();
    Press(SCAN_ESC);
    ASSERT_FALSE(Field->IsOpen());
    Settle();
    std::vector<CView*> Stacked;
    // The children must stand in the order of their creation, so a row moved to the front or the
    // back while the list was open has to be back in its place.
    for (CView& Row : List->GetFocusTarget()->Children()) Stacked.push_back(&Row);
    EXPECT_EQ(Stacked, Rows);
    INT32 Bottom = 0;
    // Hidden rows take no room. With rows 5 to 14 hidden, row 15 must follow row 4 directly, at 5
    // * 30 = 150.
    for (const CView* Row : Rows) {
      if (!Row->GetVisible()) continue;
      EXPECT_EQ(Row->GetY(), Bottom) << Row - Rows[0];
      Bottom = Row->GetY() + Row->GetHeight();
    }
    EXPECT_TRUE(ScreenIsUpToDate());
  }
}

TEST_F(DropDown, MarkupColoursOnlyTheChoiceThatCarriesIt) {
  const struct {
    std::u16string Third;
    UINT64 Index;
    TextView Shown;
    Argb Color;
    INT32 Rows;
    bool HasArrow;
  } Cases[] = {
      {u"[:R 05 R    ]Error!", 1, u"Error", 0xFFFF0037, 2, false},
      {u"[:N 05 R    ]Error!", 1, u"On", GREEN, 2, true},
      {u"[:C 03 FF0000FF FF000000]Max", 2, u"Max", BLUE, 3, true},
      {u"[:C 03 FF0000FF FF000000]Max", 0, u"Off", GREEN, 3, true},
      {u"", 2, u"", GREEN, 3, true},
  };
  // One field goes through all the cases, so a text, colour or hidden arrow left over from the
  // case before would be noticed.
  Add(NumberedOptions(1));
  for (const auto& Case : Cases) {
    Give(Field, VALUE_KIND_OPTION, TypedValue::FromNumber(Case.Index), OptionsOf({u"Off", u"On", Case.Third}));
    EXPECT_EQ(Field->Title->GetText(), Case.Shown);
    EXPECT_EQ(Field->Title->GetView()->GetColor(), Case.Color);
    // The last expected row exists and the one after it does not, which fixes the count.
    EXPECT_TRUE(Field->Popup->GetRow(Case.Rows - 1) && !Field->Popup->GetRow(Case.Rows));
    EXPECT_EQ(Field->OpenButton->GetView()->GetVisible(), Case.HasArrow);
  }
}

}  // namespace
