/*
 * Checks how pages route keys, move the focus, run their transitions and timers, and work with a
 * row of tabs. Most tests build a small tree of pages, lists and items, put the focus on an item
 * by its index in Items, send keys and compare the focus that results. What a page does not handle
 * shows up in a surrounding KeyCatcher, and what it reports shows up in Events or goes to the
 * OnEvent callback. The index of an item is the order in which it was added, across all containers
 * of a test.
 */
#include "gui/core/render/Compositor.h"
#include "gui/widgets/editors/EditBox.h"
#include "gui/widgets/pages/SlidingPageContainer.h"
#include "gui/widgets/pages/TovuSetupPageContainer.h"
#include "gui/widgets/scrolling/HorizontalListContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "tests/gui/containers/ContainerFixture.h"

namespace {

using testing::ElementsAre;
using Page = ContainerFixture;

TEST_F(Page, EachKeyModeMovesPassesOnOrDropsTheKeys) {
  // From the middle item of three: Up, Down, Left, Tab. Then Right from the last. A digit is the item that has the
  // focus afterwards; ^ means that the key was passed on.
  const struct {
    // Each string has one character per stroke. For Wrap, nested, "020^0" reads: Up goes to 0,
    // Down to 2, Left to 0, Tab is passed on, and Right from item 2 comes round to 0.
    PageKeyMode Mode;
    const char *Nested, *TopLevel;
  } Cases[] = {
      {PageKeyMode::Wrap, "020^0", "02010"},        {PageKeyMode::PassAtEnds, "020^^", "02010"},
      {PageKeyMode::TabCycles, "1102^", "11022"},   {PageKeyMode::ArrowsCycle, "0202^", "02022"},
      {PageKeyMode::RowPassDown, "1^0^0", "11010"}, {PageKeyMode::RowPassUp, "^10^0", "11010"},
      {PageKeyMode::RowPassBoth, "^^0^0", "11010"}, {PageKeyMode::ClosedRow, "110^2", "11010"},
      {PageKeyMode::Transparent, "^^^^^", "11112"},
  };
  const std::pair<int, Host::Key> Strokes[] = {
      {1, SCAN_UP}, {1, SCAN_DOWN}, {1, SCAN_LEFT}, {1, u'\t'}, {2, SCAN_RIGHT}};
  auto* Outer = Make<KeyCatcher>(Pages());
  for (const auto& Case : Cases) {
    for (const bool Nested : {true, false}) {
      // Focus and Focused count from the start of Items, so the items of the page before must go
      // first.
      Items.clear();
      // A top-level page is not inside Outer, so a key it drops shows as an unchanged focus and
      // never as ^.
      AddItems(Make<CPageContainer>(Nested ? Outer->ContentView : Pages(), With(KeyMode, Case.Mode)), 3, 10, 10);
      std::string Seen;
      for (const auto& [From, Key] : Strokes) {
        Focus(From);
        // Cleared after the focus is set, so that only this stroke can leave a key here.
        Outer->Keys.clear();
        Press(Key);
        Seen += Outer->Keys.empty() ? '0' + Focused() : '^';
      }
      EXPECT_EQ(Seen, Nested ? Case.Nested : Case.TopLevel) << "mode " << static_cast<int>(Case.Mode);
    }
  }
}

TEST_F(Page, ItsOwnKeysWalkTheFocusListAndOthersAreReported) {
  auto* Body = Make<CPageContainer>(Pages(), Size(300, 300));
  auto* List = Make<CVerticalListContainer>(Body->ContentView, Size(100, 100));
  AddItem(Body, 10, 10);
  App.AddFocusable(Items[0], false);
  AddItem(Body, 10, 10);
  AddItems(List, 10, 100, 30);

  Body->HandleKey(ORV_ACTION_END);
  RunFor(120);
  // Items 0 and 1 belong to the page and the ten rows are 2 to 11, so End reaches the last row and
  // its list scrolls to show it.
  EXPECT_EQ(Focused(), 11);
  EXPECT_EQ(Items[11]->GetRect().Bottom, 100);
  Body->HandleKey(ORV_ACTION_NEXT);
  // Next goes round from the last row and skips item 0, which was registered with false.
  EXPECT_EQ(Focused(), 1);

  AddItem(Body, 10, 10);
  Body->HandleKey(ORV_ACTION_END);  // no list lies between this item and the page
  EXPECT_EQ(Focused(), 12);
  OnEvent = [](WidgetEvent& Event) { Event.Handled = true; };
  EXPECT_TRUE(Body->HandleKey(ORV_ACTION_ABORT));
  EXPECT_THAT(Events, ElementsAre(RecordedEvent{WIDGET_EVENT_CANCELLED}));
}

TEST_F(Page, SlidesToItsFirstPlaceAndFadesOut) {
  auto* Body = Make<CPageContainer>(Pages(), At(40, 30), Size(200, 100));
  CView& View = *Body->GetView();
  // The second start comes after the page was moved to 500, yet it must end at 40 again: the page
  // keeps its first place.
  for (const INT32 MovedTo : {40, 500}) {
    View.SetX(MovedTo);
    Body->StartSlideIn();
    RunFor(200);
    // The slide begins 200 to the right and has covered an eighth of the way, so X is 240 - 25 =
    // 215.
    EXPECT_NEAR(View.GetX(), 240 - 200 / 8, 2);
    EXPECT_FALSE(gTransitionDone);
    RunFor(220);
    EXPECT_EQ(View.GetPosition(), (Point{40, 30}));
    EXPECT_TRUE(gTransitionDone);
  }

  Body->FadeOut = true;
  Body->StartSlideIn();
  RunFor(200);
  EXPECT_NEAR(View.GetAlpha(), 255 * 7 / 8, 3);
  Body->FinishTransition();
  // A finished fade hides the page, but also restores the full alpha and clears FadeOut, so the
  // next transition starts from a normal page.
  EXPECT_FALSE(View.GetVisible() || Body->FadeOut);
  EXPECT_EQ(View.GetAlpha(), 255);

  Body->StartSlideIn();
  View.RemoveFromParent();
  // Removing the view in the middle of a slide must end the transition too, or the flag would stay
  // false.
  EXPECT_TRUE(gTransitionDone);
}

TEST_F(Page, TheSlidingOneHasOneTimerAndGoesRoundItsVisiblePages) {
  auto* Holder = Make<CSlidingPageContainer>(Pages(), With(RefreshTicks, 3));
  for (int Index = 0; Index < 3; ++Index) AddItem(Make<CPageContainer>(Holder->ContentView), 10, 10);
  Items[1]->GetOwnerAncestor()->SetVisible(false);
  RunFor(950);
  // Three events in 950 ms, although the holder has three pages: the pages do not add timers of
  // their own.
  EXPECT_EQ(Events, std::vector<RecordedEvent>(3, {WIDGET_EVENT_TIMER}));

  Focus(0);
  // The page of item 1 is hidden, so the way round has only items 0 and 2.
  EXPECT_THAT(Walk({SCAN_RIGHT, u'\t', SCAN_UP}), ElementsAre(2, 0, 2));
  for (CView* Item : Items) Item->SetEnabled(false);
  EXPECT_THAT(Walk({SCAN_RIGHT}), ElementsAre(2));

  Events.clear();
  Holder->GetView()->RemoveFromParent();
  // Longer than the gap between two timer events, so a timer that outlived the view would show.
  RunFor(500);
  EXPECT_TRUE(Events.empty());
}

TEST_F(Page, TheSetupPageHandsLeftAndRightToItsTabsAndReportsTheFocusedItem) {
  auto* Body = Make<CTovuSetupPageContainer>(Pages(), Size(500, 500));
  AddItems(Make<CHorizontalListContainer>(Body->ContentView, Size(500, 30), With(NoWrap)), 2, 50, 30);
  int Handle = 0;
  AddItem(Make<CPageContainer>(Body->ContentView), 10, 10)->GetOwner()->AsSetupItem()->SetEngineHandle(&Handle);
  std::vector<void*> Reported;
  OnEvent = [&](WidgetEvent& Event) { Reported.push_back(Event.FocusedItem); };

  Focus(0);
  Focus(2);
  // Only the second focus change is reported: the tab in the list gives no event, the item in the
  // form gives its handle.
  EXPECT_THAT(Reported, ElementsAre(&Handle));
  // Right from the form goes to tab 1, the one after tab 0, which had the focus last. At the first
  // tab Left stays put.
  EXPECT_THAT(Walk({SCAN_DOWN, SCAN_RIGHT, SCAN_LEFT, SCAN_LEFT}), ElementsAre(2, 1, 0, 0));
}

// The advanced page in small: tabs that mark the one focused last, and a form whose field commits when it is left. As
// in the setup, each commit makes sure that some view has the focus, and while none has it the keys go to the page.
// Leaving the field, and bringing the focus back into the form, leave the mark where it was.
TEST_F(Page, TheTabsKeepTheirMarkWhereverTheFocusFallsBack) {
  auto* Root = Make<CPageContainer>(Pages(), Size(500, 500));
  auto* Body = Make<CTovuSetupPageContainer>(Root->ContentView, Size(500, 400));
  AddItems(Make<CHorizontalListContainer>(Body->ContentView, Size(500, 30), With(LinkMarking)), 3, 50, 30);
  auto* Form = Make<CPageContainer>(Body->ContentView, At(0, 40), Size(500, 300));
  auto* Field = Make<CEditBox>(Form->ContentView, Size(200, 34), With(CommitOnLeave));
  Ref<CQuestionData> Data = CQuestionData::Create();
  Data->MaxLength = 8;
  Field->SetQuestionData(std::move(Data));
  Field->SetValueKind(VALUE_KIND_STRING);
  Field->SetValue(TypedValue::FromText(u""));
  Enable(*Field);
  Items.push_back(Field->GetView());
  AddItem(Form, 100, 30);
  CCompositor::Instance().DefaultKeyView = Root->GetView();
  CFocusList& List = App.GetFocusList();
  std::vector<std::u16string> Committed;
  // The commit comes while the focus is on its way out of the field, so EnsureFocus runs in the
  // middle of that change.
  OnEvent = [&](WidgetEvent& Event) {
    if (Event.Code != WIDGET_EVENT_ACTIVATED) return;
    Committed.push_back(Event.Value.Text());
    List.EnsureFocus();
  };
  const auto Marked = [this] {
    std::vector<int> Tabs;
    for (int Tab = 0; Tab < 3; ++Tab) {
      if (Items[Tab]->GetMarked()) Tabs.push_back(Tab);
    }
    return Tabs;
  };

  Focus(1);
  // The field is left once for another item and once for nothing at all.
  const std::function<void()> Ways[] = {[&] { Focus(4); }, [&] { List.ClearFocus(Items[3]); }};
  for (const auto& Leave : Ways) {
    Focus(3);
    Type(u"rk");
    Leave();
    EXPECT_THAT(Marked(), ElementsAre(1));
  }
  // The field keeps its text between the rounds, so the second commit holds both entries.
  EXPECT_THAT(Committed, ElementsAre(u"rk", u"rkrk"));
  EXPECT_EQ(Focused(), -1);

  // Nothing has the focus, so the key goes to the default view, Root, and brings the focus back
  // into the form.
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), 3);
  List.ClearFocus(Items[3]);
  // With the field disabled, EnsureFocus has to choose the next item of the form, and still no tab
  // is marked anew.
  Items[3]->SetEnabled(false);
  List.EnsureFocus();
  EXPECT_EQ(Focused(), 4);
  EXPECT_THAT(Marked(), ElementsAre(1));
}

}  // namespace
