/*
 * Makes each container widget, uses it and removes it while one allocation after another is made
 * to fail, and checks that no memory block is lost and no view stays behind.
 */
#include "gui/widgets/charts/FanCurveChart.h"
#include "gui/widgets/charts/FanCurveGraph.h"
#include "gui/widgets/panels/ReorderContainer.h"
#include "gui/widgets/panels/SlideContainer.h"
#include "gui/widgets/rows/IconTextItem.h"
#include "gui/widgets/rows/ItemRowContainer.h"
#include "gui/widgets/rows/SeparatorItem.h"
#include "gui/widgets/rows/TreeNodeContainer.h"
#include "gui/widgets/scrolling/HorizontalListContainer.h"
#include "gui/widgets/scrolling/ScrollContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "tests/host/Memory.h"
#include "tests/support/GuiFixture.h"

namespace {

class ContainerMemory : public GuiFixture {
 protected:
  template <class... T>
  void UseEach() {
    (Use(Make<T>(Pages(), Size(60, 40))), ...);
  }

  void Use(CSetupItemWidget* Widget) {
    // Null when the injected failure kept the widget from being made.
    if (!Widget) return;
    Widget->SetValueKind(VALUE_KIND_STRING);
    Widget->SetValue(TypedValue::FromText(u"Text"));
    Make<CSetupItemWidget>(Widget->GetFocusTarget(), Size(20, 20));
    Widget->OnPointerUp({});
    Pass();
    Widget->GetView()->RemoveFromParent();
  }
};

TEST_F(ContainerMemory, EachFailedAllocationLeavesAWholeWidgetOrNone) {
  const auto Run = [this] {
    UseEach<CFanCurveChart, CFanCurveGraph, CReorderContainer, CSlideContainer, CIconTextItem, CItemRowContainer,
            CSeparatorItem, CTreeNodeContainer, CHorizontalListContainer, CScrollContainer, CVerticalListContainer>();
    // Removed views are freed here, which has to happen before the blocks are counted.
    CView::FreeDead();
  };
  Run();  // fills the caches
  const UINTN Blocks = Host::PoolUsage().Blocks;
  // Each round lets one more allocation succeed before the failure. If a run needs two
  // allocations, rounds 0 and 1 fail one each; round 2 fails none, so the count stays at 2 while
  // Successes becomes 3, and the loop ends.
  for (UINTN Successes = 0; Host::PoolUsage().InjectedFailures == Successes; ++Successes) {
    Host::FailAllocations(Successes, 1);
    Run();
    EXPECT_EQ(Host::PoolUsage().Blocks, Blocks) << "failing allocation " << Successes;
    EXPECT_EQ(Pages()->GetFirstChild(), nullptr);
  }
  // The failure armed for the last round never came, so it is taken back before it can hit a later
  // allocation.
  Host::FailAllocations(0, 0);
}

}  // namespace
