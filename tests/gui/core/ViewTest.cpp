/*
 * Checks how views place, size and stack themselves when a parent, a child or a setting changes.
 * Braced rectangles give left, top, right and bottom relative to the parent, while GetRect and
 * GetAbsPosition answer in screen coordinates. Each test builds a small tree under the fixture's
 * pages, changes it and reads the geometry or the drawn pixels.
 */
#include "tests/support/GuiFixture.h"

namespace {

using Views = GuiFixture;

// Stacks the visible children from top to bottom and counts its runs. Hidden children take no
// room, so the next one moves up.
struct Column : CLayout {
  void Layout(CView& Container) override {
    ++Runs;
    INT32 Y = 0;
    for (CView& Child : Container.Children()) {
      if (!Child.GetVisible()) continue;
      Child.SetY(Y);
      Y += Child.GetHeight();
    }
  }
  int Runs = 0;
};

TEST_F(Views, AlignmentFollowsBothSizes) {
  CView* Parent = AddView(Pages(), Rect::FromSize(10, 20, 101, 100));
  CView* Child = AddView(Parent, {0, 0, 50, 30});
  Child->SetAlignOffsetY(5);
  Child->SetHAlign(Alignment::Center);
  Child->SetVAlign(Alignment::End);
  // Centred, (101 - 50) / 2 rounds down to 25. At the end, 100 - 30 less the offset of 5 is 65.
  EXPECT_EQ(Child->GetAbsPosition(), (Point{10 + 25, 20 + 65}));
  Parent->SetWidth(150);
  Child->SetHeight(10);
  Parent->SetX(0);
  // Now (150 - 50) / 2 = 50 and 100 - 10 - 5 = 85, although neither alignment was set again.
  EXPECT_EQ(Child->GetAbsPosition(), (Point{50, 20 + 85}));
}

TEST_F(Views, FittingIgnoresHiddenChildrenAndPadsOnlyTheWidth) {
  CView* Parent = AddView(Pages(), {});
  Parent->SetFitToChildren(true);
  Parent->SetFitPadding(7);
  AddView(Parent, {0, 0, 500, 500})->SetVisible(false);
  AddView(Parent, {10, 10, 40, 30});
  // The width is the child's right edge plus padding, 40 + 7; the height is its bottom edge alone.
  EXPECT_EQ(Parent->GetRect(), (Rect{0, 0, 47, 30}));
}

TEST_F(Views, AWidgetThatFitsAnOffsetContentViewSettles) {
  auto* Widget =
      Make<CSetupItemWidget>(Pages(), With(Attribute::FitHeight), With(Attribute::ContentY, 5), Size(50, 20));
  // Adding the content offset of 5 to the height in every pass would let the widget grow without
  // end, which this bound catches.
  EXPECT_LT(Widget->GetView()->GetHeight(), 40);
}

TEST_F(Views, AViewThatGrowsStaysInsideItsClippingAncestor) {
  CView* Clipper = AddView(Pages(), {100, 100, 200, 200});
  Clipper->SetClipChildren(true);
  CView* Child = AddView(AddView(Clipper, {0, 0, 10, 10}), {80, -5, 90, 5});
  Child->SetKeepInside(true);
  // The child stands at 180, 95 on the screen. At 50 wide it would end at 230, so it moves left by
  // 30, and down by 5 to the clipper's top. The small parent in between does not clip and has no
  // say.
  Child->SetWidth(50);
  EXPECT_EQ(Child->GetRect(), (Rect{150, 100, 200, 110}));
}

TEST_F(Views, ChildrenFollowTheContentAnchorUntilItDies) {
  CView* Container = AddView(Pages(), {100, 100, 300, 300});
  CView* Anchor = AddView(Container, {});
  Container->SetContentAnchor(Anchor);
  CView* Child = AddView(Container, {10, 10, 20, 20}, 0xFFFFFFFF);
  Settle();
  Anchor->SetY(50);
  Settle();
  EXPECT_EQ(InkBounds({0, 0, 300, 300}), (Rect{110, 160, 120, 170}));
  // With the anchor gone the child returns to 100 + 10.
  Anchor->RemoveFromParent();
  EXPECT_EQ(Child->GetAbsY(), 110);
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(Views, ALongListIsLaidOutInAFewRunsAndRelinkRestoresItsOrder) {
  CView* List = AddView(Pages(), {0, 0, 100, 0});
  List->SetFitHeight(true);
  Column* Layout = List->MakeLayout<Column>();
  std::vector<CView*> Rows;
  for (int Count = 0; Count < 500; ++Count) List->OnChildAdded(*Rows.emplace_back(AddView(List, {0, 0, 100, 10})));

  Layout->Runs = 0;
  // A layout for each moved row would show as hundreds of runs. The last row ends up at 30 + 498 *
  // 10.
  Rows[0]->SetHeight(30);
  EXPECT_LE(Layout->Runs, 4);
  EXPECT_EQ(Rows[499]->GetY(), 5010);

  Rows[1]->BringToFront();
  Rows[4]->SendToBack();
  Rows[2]->RemoveFromParent();
  Rows[499]->SetVisible(false);
  // Rows 1 and 4 return to their places, but the removed row 2 stays out and the hidden row takes
  // no room. Row 4 is then at 30 + 10 + 10, and 498 rows are 30 + 497 * 10 = 5000 high.
  List->Relink();
  EXPECT_EQ(Rows[1]->GetY(), 30);
  EXPECT_EQ(Rows[4]->GetY(), 50);
  EXPECT_EQ(List->GetHeight(), 5000);
}

// As a drag that sorts the children leaves them: the new order is stacked and laid out, and then kept.
TEST_F(Views, RelinkFollowsTheOrderThatASortLeft) {
  CView* List = AddView(Pages(), {0, 0, 100, 0});
  List->MakeLayout<Column>();
  std::vector<CView*> Rows;
  for (int Count = 0; Count < 3; ++Count) List->OnChildAdded(*Rows.emplace_back(AddView(List, {0, 0, 100, 10})));

  // The order becomes 1, 2, 0, which puts row 0 at 20. The second Relink must not go back to the
  // order of adding.
  Rows[0]->MoveInOrderAfter(*Rows[2]);
  for (int Again = 0; Again < 2; ++Again) {
    List->Relink();
    EXPECT_EQ(List->GetFirstChild(), Rows[1]);
    EXPECT_EQ(List->GetLastChild(), Rows[0]);
    EXPECT_EQ(Rows[0]->GetY(), 20);
  }
}

}  // namespace
