/*
 * Destroys views, widgets and the whole desktop at awkward moments and checks what is still
 * called, drawn or allocated afterwards. Probes log the events that reach them, and a React
 * callback pulls the page out from under the event being delivered. Other tests compare the pool's
 * block count before and after, so that a leak shows as a difference. Busy supplies a widget with
 * a timer, an animation and a subscription at once.
 */
#include "gui/core/Tooltip.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/time/EventHandler.h"
#include "gui/core/time/Timer.h"
#include "tests/gui/core/Probe.h"
#include "tests/host/Memory.h"

namespace {

using Lifetime = ProbeFixture;

TEST_F(Lifetime, AnyHandlerMayDestroyItsOwnPage) {
  for (const std::string Fatal :
       {"hover", "down", "drag", "outside", "up", "lost", "gained", "click", "key9", "leave"}) {
    const Weak<Probe> Page = AddProbe("Page", Pages(), {0, 0, 500, 500});
    Probe* Earlier = AddProbe("A", Page->ContentView, {0, 0, 100, 100});
    Probe* Clicked = AddProbe("B", Page->ContentView, {100, 0, 200, 100});
    App.SetFocus(Earlier->GetView());
    gFocusedView = CCompositor::Instance().DefaultKeyView = Page->GetView();
    // Note calls React before it writes its entry, so TakeLog here drops the events that led up to
    // the fatal one. Only the fatal entry is left, for example "B.down"; a later event would add a
    // second one and break the pattern.
    Earlier->React = Clicked->React = [&](const std::string& What) {
      if (What != Fatal || !Page) return;
      Page->GetView()->RemoveFromParent();
      Clicked->Report({WIDGET_EVENT_ACTIVATED});
      TakeLog();
    };

    Drag({150, 50}, {160, 50});
    Click({150, 50});
    Press(u'\r');
    MoveTo({700, 700});
    EXPECT_FALSE(Page) << Fatal;
    EXPECT_THAT(TakeLog(), testing::MatchesRegex("[AB]\\." + Fatal)) << "nothing reaches a dead view";
    EXPECT_THAT(Events, testing::IsEmpty()) << "a dead widget reports nothing";
    EXPECT_FALSE(gFocusedView || App.GetFocusList().Neighbour(FocusStep::First));
  }
}

TEST_F(Lifetime, ADialogFreesItsOwnViewsButNotThoseOfItsCaller) {
  Probe* Caller = AddProbe("Caller", Pages(), {0, 0, 100, 100});
  UINTN BlocksBefore = 0;
  Caller->React = [&](const std::string& What) {
    if (What != "click") return;
    InNextPass([&] { Caller->GetView()->RemoveFromParent(); });
    // Counted after the caller has left the page, so that only the row can make a difference. The
    // caller is still inside its click handler and must outlive the loop, as Note reads its Name
    // once RunModal has returned.
    InNextPass([&] { BlocksBefore = Host::PoolUsage().Blocks; });
    InNextPass([&] { AddProbe("Row", Pages(), {})->GetView()->RemoveFromParent(); });
    InNextPass([&] {
      EXPECT_EQ(Host::PoolUsage().Blocks, BlocksBefore);
      App.ModalQuit = true;
    });
    App.RunModal();
  };
  Click({50, 50});
  EXPECT_THAT(TakeLog(), testing::EndsWith("Caller.click"));
}

TEST_F(Lifetime, AViewThatIsHeldOutlivesItsParent) {
  CView* Parent = AddView(Pages(), {10, 10, 100, 100});
  const Ref<CView> Held = AddView(Parent, {5, 5, 20, 20}, 0xFFFF0000);
  Parent->RemoveFromParent();
  Settle();
  Pages()->AppendChild(*Held);
  Settle();
  EXPECT_EQ(InkBounds({0, 0, 100, 100}), (Rect{5, 5, 20, 20}));
}

class Busy : public CSetupItemWidget {
 public:
  static inline int Calls = 0;

 private:
  bool Build() override {
    if (!CSetupItemWidget::Build()) return false;
    Timer.Start(1);
    Spin.Repeat = true;
    Spin.Start();
    View->SetSize(200, 50);
    Label = MakeWidget<CTextLabel>(CView::Create(ContentView));
    return Label && View->GetParent()->Subscribe(Moved, VIEW_EVENT_X);
  }
  void OnWidthChanged() override { Label->GetView()->SetWidth(GetInnerWidth()); }
  void OnAnimationStep(double) override { ++Calls; }

  CTextLabel* Label = nullptr;
  CTimer Timer{[] { ++Calls; }};
  CEventHandler Moved{[] { ++Calls; }};
  CAnimation Spin{*this, 50};
};

TEST_F(Lifetime, TimersAnimationsAndHandlersEndWithTheirWidget) {
  MakeWidget<Busy>(Pages())->GetView()->RemoveFromParent();
  Pass();
  Busy::Calls = 0;
  // The handler listens to the parent's view, which outlives the widget, so this move would raise
  // Calls if the subscription had stayed.
  Pages()->SetX(1);
  RunFor(300);
  EXPECT_EQ(Busy::Calls, 0);
}

TEST_F(Lifetime, EachFailedAllocationLeavesAWholeWidgetOrNone) {
  const auto RunSetup = [this] {
    if (!OpenDesktop()) return;
    const Busy* Widget = MakeWidget<Busy>(Pages());
    EXPECT_EQ(Pages()->GetFirstChild(), Widget ? Widget->GetView() : nullptr);
    CDesktop::Instance()->GetTooltip()->SetText(u"\x1B[1;31;40mHelp");
    CCompositor::Instance().TooltipView->SetVisible(true);
    Pages()->SetCacheEnabled(true);
    RunFor(20);
    CDesktop::Close();
  };
  RunSetup();  // fills the caches that outlive a run
  const UINTN Blocks = Host::PoolUsage().Blocks;
  // Each round lets one more allocation succeed and then fails one, so the counter keeps pace with
  // Successes. If a run makes 40 allocations, rounds 0 to 39 fail one each; round 40 fails none,
  // the counter stays at 40 while Successes becomes 41, and the loop ends.
  for (UINTN Successes = 0; Host::PoolUsage().InjectedFailures == Successes; ++Successes) {
    Host::FailAllocations(Successes, 1);
    RunSetup();
    EXPECT_EQ(Host::PoolUsage().Blocks, Blocks) << "failing allocation " << Successes;
  }
  Host::FailAllocations(0, 0);
}

TEST_F(Lifetime, ASecondRunStartsClean) {
  App.SetFocus(AddProbe("Old", Pages(), {0, 0, 100, 100})->GetView());
  ButtonDown({50, 50});
  App.RequestPageSwitch([] { ADD_FAILURE() << "the page switch of the last run"; });
  CDesktop::Close();
  TakeLog();

  ASSERT_TRUE(OpenDesktop());
  AddProbe("New", Pages(), {0, 0, 100, 100});
  Host::BltLog().clear();
  ButtonDown({50, 50});
  Press(u'\r');
  // A focus or a press left from the last run would add an entry of Old here.
  EXPECT_EQ(TakeLog(), "New.down");
  EXPECT_EQ(Host::BlittedPixels(), 1024u * 768);
}

}  // namespace
