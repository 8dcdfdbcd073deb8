/*
 * Checks dragging to a new order in a scrolling list and in a wrapping panel, and the opening and
 * closing of a slide panel. DragList gives its rows ids through the list's value; after each drag
 * the list reports the ids in their new order, and DragRow turns them back into row numbers. The
 * row numbers stay tied to the widgets in Items, so they do not change when a row moves. Tests
 * that drag several times build on the order left by the drag before.
 */
#include <numeric>

#include "gui/widgets/panels/ReorderContainer.h"
#include "gui/widgets/panels/SlideContainer.h"
#include "gui/widgets/scrolling/ScrollContainer.h"
#include "tests/gui/containers/ContainerFixture.h"

namespace {

using testing::ElementsAre;

// Twelve rows of 30, 10 apart, with the ids 100 to 111.
class DragList : public ContainerFixture {
 protected:
  void SetUp() override {
    ContainerFixture::SetUp();
    Outer = Make<KeyCatcher>(Pages(), Size(600, 700));
    List = Make<CScrollContainer>(Outer->ContentView, Size(200, 245), With(Orientation, Axis::Vertical),
                                  With(ListStart, 5), With(ItemGap, 10));
    // Rows start at 5 and follow each other every 40, so a height of 245 shows six of them.
    AddItems(List, 12, 200, 30);
    std::array<UINT16, 12> Ids;
    std::iota(Ids.begin(), Ids.end(), 100);
    List->SetValueKind(VALUE_KIND_ID_LIST);
    List->SetValue(TypedValue::FromBytes(BytesOf(Ids)));
  }

  // As row numbers.
  std::vector<int> DragRow(int Row, Point By) {
    Drag(CentreOf(Items[Row]), CentreOf(Items[Row]) + By);
    // The rows need this time to reach their places, which are checked below.
    RunFor(120);
    const TypedValue Reported = TypedValue::FromBytes(Events.back().Value);
    EXPECT_EQ(Events.back().Number, Reported.Ids().size());
    std::vector<int> Order;
    for (const UINT16 Id : Reported.Ids()) {
      // The size of Order is the place of this row in the new order: the third row must be at 5 +
      // 40 * 2 = 85.
      EXPECT_EQ(Items[Id - 100]->GetPosition(), (Point{0, 5 + 40 * static_cast<INT32>(Order.size())}));
      Order.push_back(Id - 100);
    }
    return Order;
  }

  KeyCatcher* Outer;
  CScrollContainer* List;
};

TEST_F(DragList, TwelveRowsKeepTheirIdsThroughEveryDrag) {
  // The last row ends at 5 + 11 * 40 + 30 = 475, and 5 more are left below it.
  EXPECT_EQ(List->GetFocusTarget()->GetHeight(), 480);
  // Row 1 ends at 75 and the middle of row 2 is at 100. Moved by 24 it ends at 99 and goes back;
  // moved by 25 it reaches 100 and the two change places.
  EXPECT_THAT(DragRow(1, {90, 24}), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_THAT(DragRow(1, {90, 25}), ElementsAre(0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_THAT(DragRow(0, {0, 700}), ElementsAre(2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0));
  // The drag went far beyond the list, which scrolled along, so the row is still in sight at the
  // end.
  EXPECT_TRUE(List->GetView()->GetRect().Contains(Items[0]->GetRect()));
  // Two places up, 40 each: row 11 passes 10 and 9.
  EXPECT_THAT(DragRow(11, {0, -80}), ElementsAre(2, 1, 3, 4, 5, 6, 7, 8, 11, 9, 10, 0));

  Items[9]->RemoveFromParent();
  // The drags have left the list scrolled, and row 3 must be in sight to be caught by the pointer.
  List->ResetScroll();
  EXPECT_THAT(DragRow(3, {0, -100}), ElementsAre(3, 2, 1, 4, 5, 6, 7, 8, 11, 10, 0));
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(DragList, TheKeysFollowTheNewOrderAndLeaveAtTheEnds) {
  DragRow(0, {0, 40});
  Focus(1);
  // The order is now 1, 0, 2 and so on. Up at the first row, Left, and Down at the last row do not
  // move the focus and are passed on.
  EXPECT_THAT(Walk({SCAN_UP, SCAN_DOWN, SCAN_DOWN, SCAN_LEFT, SCAN_END, SCAN_DOWN}), ElementsAre(1, 0, 2, 2, 11, 11));
  EXPECT_TRUE(List->GetView()->GetRect().Contains(Items[11]->GetRect()));
  EXPECT_THAT(Outer->Keys, ElementsAre(ORV_ACTION_UP, ORV_ACTION_LEFT, ORV_ACTION_DOWN));
  EXPECT_THAT(Walk({SCAN_HOME}), ElementsAre(1));
  EXPECT_EQ(Items[1]->GetAbsY(), 5);
}

TEST_F(DragList, ARowThatDiesWhileDraggedLeavesTheOthersInOrder) {
  ButtonDown(CentreOf(Items[0]));
  MoveTo({100, 100});
  Items[0]->RemoveFromParent();
  MoveTo({100, 150});
  ButtonUp({100, 150});
  // The remaining rows must have closed the gap, since DragRow expects the first of them at 5.
  EXPECT_THAT(DragRow(1, {0, 40}), ElementsAre(2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11));
}

using Flow = ContainerFixture;

TEST_F(Flow, ChildrenWrapSwapWithinARowAndStayInside) {
  auto* Panel = Make<CReorderContainer>(Pages(), At(100, 100), Size(250, 300), With(MarginLeft, 10),
                                        With(MarginRight, 10), With(MarginBottom, 5));
  AddItems(Panel, 12, 100, 20);
  // The right margin is also the gap between neighbours: 10 + 100 + 10 = 120. A third child would
  // end at 330, beyond 250, so it starts a new row at 20 + 5 = 25.
  EXPECT_EQ(Items[1]->GetPosition(), (Point{120, 0}));
  EXPECT_EQ(Items[2]->GetPosition(), (Point{10, 25}));

  ButtonDown(CentreOf(Items[0]));
  MoveTo({0, 0});
  // The pointer is outside the panel, but the child stops at the left margin.
  EXPECT_EQ(Items[0]->GetPosition(), (Point{10, 0}));
  ButtonUp({0, 0});
  // 49 pixels are too few to change places, so the child goes back.
  Drag(CentreOf(Items[0]), CentreOf(Items[0]) + Point{49, 0});
  EXPECT_EQ(Items[0]->GetPosition(), (Point{10, 0}));
  // Items 10 and 11 share the sixth row, at 5 * 25 = 125. However far the drag goes, they only
  // swap within it.
  Drag(CentreOf(Items[10]), CentreOf(Items[10]) + Point{300, 0});
  EXPECT_EQ(Items[10]->GetPosition(), (Point{120, 125}));
  EXPECT_EQ(Items[11]->GetPosition(), (Point{10, 125}));

  Focus(9);
  // Tab from 9 reaches 11 first, because it now stands before 10.
  EXPECT_THAT(Walk({u'\t', SCAN_RIGHT, SCAN_RIGHT, SCAN_HOME, SCAN_DOWN}), ElementsAre(11, 10, 10, 0, 1));
  EXPECT_TRUE(Events.empty());
}

// With a control before the panel and one after it, each registered in the focus list.
TEST_F(Flow, HomeAndEndGoToThePanelsOwnFirstAndLastItem) {
  auto* Page = Make<KeyCatcher>(Pages(), Size(600, 700));
  AddItem(Page, 100, 20);
  auto* Panel = Make<CReorderContainer>(Page->ContentView, At(0, 50), Size(250, 300));
  AddItems(Panel, 4, 100, 20);
  AddItem(Page, 100, 20);
  Focus(2);
  // The panel holds items 1 to 4. End must not run on to 5, nor Home to 0.
  EXPECT_THAT(Walk({SCAN_END, SCAN_HOME}), ElementsAre(4, 1));
}

using SlidePanel = ContainerFixture;

TEST_F(SlidePanel, OpensFromItsCornerClosesToTheLeftAndOpensAgain) {
  auto* Panel = Make<CSlideContainer>(Pages(), At(500, 100), Size(200, 300), With(ListStart, 30));
  AddItems(Panel, 2, 200, 30);
  const auto ShownAfter = [&](Point Pointer) {
    MoveTo(Pointer);
    RunFor(720);
    // Only the content moves in and out; the panel's own view keeps its place.
    EXPECT_EQ(Panel->GetView()->GetPosition(), (Point{500, 100}));
    return Panel->GetFocusTarget()->GetVisible();
  };
  // One pixel short of the corner that opens the panel, which spans 500 to 700.
  EXPECT_FALSE(ShownAfter({679, 100}));
  for (const Point LastInside : {Point{510, 300}, Point{510, 140}}) {  // on the panel, and on an item
    EXPECT_TRUE(ShownAfter({680, 120}));
    Focus(0);
    EXPECT_THAT(Walk({SCAN_DOWN, SCAN_DOWN, SCAN_UP}), ElementsAre(1, 1, 0));
    // Leaving over the top edge does not close it, leaving to the left does.
    EXPECT_TRUE(ShownAfter({600, 50}));
    MoveTo(LastInside);
    EXPECT_FALSE(ShownAfter({400, LastInside.Y}));
    // The items of a closed panel cannot take the focus.
    Focus(1);
    EXPECT_EQ(Focused(), -1);
  }
}

}  // namespace
