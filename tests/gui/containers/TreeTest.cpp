/*
 * Checks a tree of nodes inside a vertical list: walking and folding it with keys, clicks and
 * broadcasts, and the scrolling that follows. SetUp adds the nodes depth first, so their numbers
 * in Items match their order on the screen when everything is open. All nodes start folded, which
 * leaves the root and ten leaves. Every shown node is 23 high, which makes four of them fill the
 * list's 92.
 */
#include "gui/widgets/rows/TreeNodeContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "tests/gui/containers/ContainerFixture.h"

namespace {

using testing::ElementsAre;

// In a list four rows high:  0 (1 (2, 3), 4 greyed, 5), then the leaves 6 to 15.
class Tree : public ContainerFixture {
 protected:
  void SetUp() override {
    ContainerFixture::SetUp();
    List = Make<CVerticalListContainer>(Pages(), Size(320, 92));
    auto* Root = AddNode(List, true);
    auto* Branch = AddNode(Root, true);
    AddNode(Branch);
    AddNode(Branch);
    AddNode(Root)->SetState(WidgetState::Greyed);
    AddNode(Root);
    while (Items.size() < 16) AddNode(List);
    Focus(0);
    Settle();
  }

  CSetupItemWidget* AddNode(CSetupItemWidget* Parent, bool HasChildren = false) {
    // The node goes into the content of its parent, so the nesting of the views is the tree
    // itself.
    auto* Node = Make<CTreeNodeContainer>(Parent->GetFocusTarget(), With(Width, 300), With(FitHeight),
                                          With(Expandable, HasChildren));
    Enable(*Node);
    Items.push_back(Node->GetView());
    return Node;
  }
  INT32 ShownRows() {
    // Folding changes the height of the content, which has to settle before it is divided into
    // rows.
    Settle();
    return List->GetFocusTarget()->GetHeight() / 23;
  }

  CVerticalListContainer* List;
};

TEST_F(Tree, TheArrowsWalkTheShownNodesDepthFirst) {
  EXPECT_THAT(Walk({SCAN_DOWN, SCAN_UP, SCAN_UP}), ElementsAre(6, 0, 0));
  // Right opens a node and leaves the focus on it. The greyed node 4 is passed over between 3 and
  // 5.
  EXPECT_THAT(Walk({SCAN_RIGHT, SCAN_DOWN, SCAN_RIGHT, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN}),
              ElementsAre(0, 1, 1, 2, 3, 5, 6));
  // Node 6 is the seventh row and ends at 161, so the list scrolls by 69 and shows it as the
  // lowest of four.
  EXPECT_EQ(Items[6]->GetAbsY(), 69);
  // Two levels down, 20 for each.
  EXPECT_EQ(Items[3]->GetAbsX(), 40);
  EXPECT_THAT(Walk({SCAN_UP, SCAN_UP, SCAN_UP, SCAN_UP, SCAN_LEFT, SCAN_DOWN}), ElementsAre(5, 3, 2, 1, 1, 5));
  EXPECT_EQ(Items[1]->GetAbsY(), 0);
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(Tree, ThePageKeysScrollByOneViewport) {
  // The leaves follow the root directly, so 12 is the eighth row and ends at 184, two viewports
  // down. From the end at offset 161 a page up leads to 69, where 8 is the first row.
  EXPECT_THAT(Walk({SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_PAGE_UP, SCAN_PAGE_UP}),
              ElementsAre(12, 15, 15, 8, 0));
}

TEST_F(Tree, ClicksAndBroadcastsFoldItAndTheButtonReports) {
  EXPECT_EQ(ShownRows(), 11);
  // This hits leaf 6 in the second row, which has nothing to unfold.
  Click({10, 30});
  EXPECT_EQ(ShownRows(), 11);
  Click({10, 10});
  EXPECT_EQ(ShownRows(), 13);
  Items[5]->RemoveFromParent();
  EXPECT_EQ(ShownRows(), 12);
  List->GetView()->BroadcastNotify(WIDGET_NOTIFY_EXPAND);
  // The broadcast also opens node 1, which brings 2 and 3.
  EXPECT_EQ(ShownRows(), 14);
  Focus(3);
  List->GetView()->BroadcastNotify(WIDGET_NOTIFY_COLLAPSE);
  EXPECT_EQ(ShownRows(), 11);
  // Node 3 is no longer shown, so the focus moves up to the root that hides it.
  EXPECT_EQ(Focused(), 0);

  EXPECT_EQ(std::exchange(Events, {}).back(), RecordedEvent{WIDGET_EVENT_FOCUS_GAINED});
  // The button begins at 278. A click just before it reports nothing.
  Click({277, 10});
  EXPECT_TRUE(Events.empty());
  Click({278, 10});
  Press(u'\r');
  EXPECT_EQ(Events, std::vector<RecordedEvent>(2, {WIDGET_EVENT_ACTIVATED, 0}));
}

}  // namespace
