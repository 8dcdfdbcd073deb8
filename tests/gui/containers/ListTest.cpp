/*
 * Drives vertical and horizontal lists with keys, drags, flings and thumb moves, then checks
 * focus, scroll offset and painted pixels. The VerticalList fixture builds a fresh list for each
 * test and reads it back in two ways: Scrolled takes the offset from the moved content view, Thumb
 * measures ink on the screen. Its 20 rows of 30 make 600 of content in a view of 100, so the
 * furthest offset is 500. The horizontal tests build their own lists on the bare ContainerFixture.
 */
#include "gui/widgets/scrolling/HorizontalListContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "tests/gui/containers/ContainerFixture.h"

namespace {

using testing::ElementsAre;

// Twenty rows of 30 in a list 100 high.
class VerticalList : public ContainerFixture {
 protected:
  void SetUp() override {
    ContainerFixture::SetUp();
    List = Make<CVerticalListContainer>(Pages(), At(0, 300), Size(200, 100));
    AddItems(List, 20, 180, 30);
    Focus(0);
  }

  // The content view moves up as the list scrolls, so its Y is the offset negated.
  INT32 Scrolled() const { return -List->GetFocusTarget()->GetY(); }
  // Rows leave no ink here, so the bounds are the thumb's, shifted to count from the list's top at
  // 300.
  Rect Thumb() {
    Settle();
    return InkBounds({0, 200, 300, 500}).Moved(0, -300);
  }

  CVerticalListContainer* List;
};

TEST_F(VerticalList, KeysKeepTheFocusedRowInSightAndStopAtTheEnds) {
  // Row 3 ends at 120, so reaching it scrolls by 120 - 100 = 20. The page down from 120 stops at
  // 210, exactly where row 7 begins. The page up from 500 stops at 410, where row 14, at 420, is
  // the first one wholly in sight.
  const struct {
    Host::Key Key;
    int Focus;
    INT32 Scrolled;
  } Steps[] = {{SCAN_UP, 0, 0},          {SCAN_DOWN, 1, 0},         {SCAN_DOWN, 2, 0},       {SCAN_DOWN, 3, 20},
               {SCAN_PAGE_DOWN, 4, 120}, {SCAN_PAGE_DOWN, 7, 210},  {SCAN_UP, 6, 180},       {SCAN_END, 19, 500},
               {SCAN_DOWN, 19, 500},     {SCAN_PAGE_DOWN, 19, 500}, {SCAN_PAGE_UP, 14, 410}, {SCAN_HOME, 0, 0},
               {SCAN_PAGE_UP, 0, 0}};
  for (const auto& Step : Steps) {
    SCOPED_TRACE(&Step - Steps);
    EXPECT_THAT(Walk({Step.Key}), ElementsAre(Step.Focus));
    EXPECT_EQ(Scrolled(), Step.Scrolled);
  }

  Press(SCAN_END);
  Press(SCAN_PAGE_UP);  // while the list is still on its way
  RunFor(200);
  // The same offset as in the table: the page counts from where End was heading, not from where
  // the list had got to.
  EXPECT_EQ(Scrolled(), 410);
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(VerticalList, TheEndsScrollToRowsThatCannotTakeTheFocus) {
  for (int Row = 1; Row < 20; ++Row) Items[Row]->SetEnabled(false);
  EXPECT_THAT(Walk({SCAN_DOWN}), ElementsAre(0));
  EXPECT_EQ(Scrolled(), 500);
}

TEST_F(VerticalList, IsDraggedFlungAndMovedByItsThumb) {
  EXPECT_EQ(Thumb(), Rect::FromSize(190, 0, 3, 17));
  Drag({50, 390}, {50, 330});
  EXPECT_EQ(Scrolled(), 60);
  EXPECT_EQ(Thumb().Top, 10);

  Fling({50, 390}, {50, 320}, 100);  // 700 pixels a second glide for 175
  RunFor(600);
  EXPECT_NEAR(Scrolled(), 60 + 70 + 175, 3);
  // 2000 pixels a second would carry the list past its end, so it stops at 500.
  Fling({50, 390}, {50, 190}, 100);
  RunFor(2000);
  EXPECT_EQ(Scrolled(), 500);
  EXPECT_EQ(Thumb().Bottom, 100);

  // The press lands on the thumb, now at 83 to 100. It moves by the pointer's 38 pixels and does
  // not glide on.
  Fling({191, 390}, {191, 352}, 100);
  RunFor(600);
  EXPECT_EQ(Thumb().Bottom, 100 - 38);
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(VerticalList, TheThumbStaysUnderThePointerWhateverTheHeights) {
  const struct {
    INT32 Height;
    int MoreRows;
  } Cases[] = {{60, 0}, {100, 0}, {190, 0}, {100, 200}};  // the first and the last have the shortest thumb
  for (const auto [Height, MoreRows] : Cases) {
    SCOPED_TRACE(testing::Message() << Height << " " << MoreRows);
    List->GetView()->SetHeight(Height);
    AddItems(List, MoreRows, 180, 30);
    const INT32 Travel = Height - Thumb().Height();
    ButtonDown({191, 305});
    // Only the full travel may show the end of the content. The final 0 puts the thumb back on top
    // for the next case.
    for (const INT32 By : {1, 17, Travel - 1, Travel, Travel - 3, 0}) {
      MoveTo({191, 305 + By});
      EXPECT_EQ(Thumb().Top, By);
      EXPECT_EQ(Scrolled() + Height == List->GetFocusTarget()->GetHeight(), By == Travel);
    }
    ButtonUp({191, 305});
  }
}

TEST_F(VerticalList, HiddenAndRemovedRowsLeaveNoGapAndTheListComesBack) {
  Focus(19);
  Items[19]->Notify(WIDGET_NOTIFY_REVEAL_FOCUS);
  EXPECT_EQ(Scrolled(), 500);

  Items[0]->SetVisible(false);
  for (int Row = 3; Row < 20; ++Row) Items[Row]->RemoveFromParent();
  Items[1]->BringToFront();
  Settle();
  // The hidden row 0 takes no room and row 1 still comes first, so row 2 is at 300 + 30.
  EXPECT_EQ(Items[2]->GetAbsY(), 330);
  EXPECT_EQ(Thumb().Width(), 0);
  List->GetFocusTarget()->Relink();
  Focus(1);
  EXPECT_THAT(Walk({SCAN_DOWN, SCAN_DOWN, SCAN_PAGE_DOWN, SCAN_HOME}), ElementsAre(2, 2, 2, 1));
}

TEST_F(VerticalList, EachRowIsPlacedAFewTimesHoweverLongTheList) {
  struct Counter : CSetupItemWidget {
    void OnYChanged() override { ++Placings; }
    int Placings = 0;
  };
  const Counter* First = Make<Counter>(List->GetFocusTarget(), Size(180, 30));
  AddItems(List, 500, 180, 30);
  EXPECT_EQ(Items.back()->GetY(), 520 * 30);
  // Adding 500 rows after this one must not place it again each time.
  EXPECT_LE(First->Placings, 3);
}

using HorizontalList = ContainerFixture;

TEST_F(HorizontalList, WrapsScrollsAndActivatesWhatTheArrowsReach) {
  struct Tab : CSetupItemWidget {
    bool HandleKey(ORV_ACTION Action) override {
      if (Action == ORV_ACTION_SELECT) Report({.Code = WIDGET_EVENT_ACTIVATED, .Number = View->GetId()});
      return CSetupItemWidget::HandleKey(Action);
    }
  };
  auto* Bar = Make<CHorizontalListContainer>(Pages(), Size(250, 30), With(ItemGap, 10), With(SelectOnFocus));
  for (UINT64 Index = 0; Index < 4; ++Index) {
    Tab* Added = Make<Tab>(Bar->GetFocusTarget(), Size(100, 30));
    Enable(*Added);
    Added->GetView()->SetId(Index);
    Items.push_back(Added->GetView());
  }
  Focus(0);
  EXPECT_THAT(Walk({SCAN_LEFT}), ElementsAre(3));
  // The tabs start at 0, 110, 220 and 330, so the last one ends at 430 and the bar scrolls by 180.
  EXPECT_EQ(Items[3]->GetRect().Right, 250);
  EXPECT_THAT(Walk({SCAN_RIGHT, SCAN_RIGHT}), ElementsAre(0, 1));
  EXPECT_EQ(Items[1]->GetAbsX(), 110);
  Bar->HandleKey(ORV_ACTION_END);
  EXPECT_EQ(Focused(), 3);
  const auto Activated = [](UINT64 Index) { return RecordedEvent{WIDGET_EVENT_ACTIVATED, Index}; };
  // The move through End adds no activation.
  EXPECT_THAT(Events, ElementsAre(Activated(3), Activated(0), Activated(1)));
}

TEST_F(HorizontalList, WithoutWrappingOnlyLeftIsPassedOn) {
  auto* Outer = Make<KeyCatcher>(Pages());
  AddItems(Make<CHorizontalListContainer>(Outer->ContentView, Size(250, 30), With(NoWrap)), 2, 100, 30);
  Focus(0);
  EXPECT_THAT(Walk({SCAN_LEFT, SCAN_RIGHT, SCAN_RIGHT}), ElementsAre(0, 1, 1));
  EXPECT_THAT(Outer->Keys, ElementsAre(ORV_ACTION_LEFT));
}

}  // namespace
