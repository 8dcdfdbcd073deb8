/*
 * Plays random keys, pointer moves and widget changes against the pages of the sheet and checks
 * the screen after each round. The seed chooses the page and whether allocations fail, so eight
 * seeds cover each of the four combinations twice. Step acts as the user, while Meddle acts as the
 * screen and also runs from inside widget events. Widgets can vanish at such moments, so Alive
 * holds weak references and its users check for null.
 */
#include <random>

#include "tests/gui/sheet/Sheet.h"
#include "tests/host/Memory.h"

namespace {

// A restless user, and screens that answer events in every way that they may.
class RandomWalk : public Sheet, public testing::WithParamInterface<UINT32> {
 protected:
  // Plain modulo repeats the same numbers for a seed with every standard library, which a standard
  // distribution does not promise. Limit must not be 0.
  INT32 Below(UINTN Limit) { return static_cast<INT32>(Dice() % Limit); }

  // What could not be drawn is left out, so these walks do not compare the screen.
  bool IsMemoryShort() const { return GetParam() % 4 >= 2; }

  void Build() {
    // Ends any pending failures, since the page itself has to be complete.
    Host::FailAllocations(0, 0);
    GetParam() % 2 == 0 ? BuildControls(false) : BuildContainers();
    Alive.assign(Widgets.begin(), Widgets.end());
    App.FocusFirst();
  }

  CSetupItemWidget* AnyWidget() { return Alive[Below(Alive.size())]; }

  Point AnyPoint() {
    // A widget that has died counts as an empty area, like one that lies off the screen.
    const CSetupItemWidget* Target = AnyWidget();
    const Rect Area = Target ? Target->GetView()->GetRect().Intersection({0, 0, 1024, 768}) : Rect{};
    if (Area.Empty() || Below(3) == 0) {
      // Up to 60 pixels from the last point in each direction, kept on the 1024 by 768 screen.
      return {std::clamp(Pointer.X + Below(121) - 60, 0, 1023), std::clamp(Pointer.Y + Below(121) - 60, 0, 767)};
    }
    return {Area.Left + Below(Area.Width()), Area.Top + Below(Area.Height())};
  }

  void Meddle() {
    CSetupItemWidget* Victim = Below(2) == 0 ? AnyWidget() : FocusedWidget();
    if (Below(12) == 0) return Build();
    // The page is spared, because StartPage and the end of the test still use its raw pointer.
    if (!Victim || Victim == Page) return;
    switch (Below(5)) {
      case 0: return Victim->GetView()->RemoveFromParent();
      case 1: return Victim->SetValue(Below(2) == 0 ? TypedValue{} : TypedValue::FromNumber(Below(40)));
      case 2: return App.SetFocus(Victim->GetView());
      default: Victim->SetState(static_cast<WidgetState>(Below(3))); return Victim->RegisterFocus();
    }
  }

  CSetupItemWidget* FocusedWidget() {
    const CView* Focus = App.GetFocusList().GetFocus();
    return Focus ? Focus->GetOwner()->AsSetupItem() : nullptr;
  }

  void Step() {
    // Down and Enter are listed twice and so come twice as often.
    static constexpr Host::Key KEYS[] = {SCAN_UP,        SCAN_DOWN, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT,  SCAN_PAGE_UP,
                                         SCAN_PAGE_DOWN, SCAN_HOME, SCAN_END,  SCAN_ESC,  SCAN_DELETE, SCAN_F4,
                                         u'\r',          u'\r',     u'\t',     u'\b',     u'+',        u'-',
                                         u' ',           u'7',      u'x'};
    const INT32 Roll = Below(100);
    if (Roll < 45) return Press(KEYS[Below(std::size(KEYS))]);
    if (Roll < 60) return Click(Pointer = AnyPoint());
    if (Roll < 75) return MoveTo(Pointer = AnyPoint());
    // The button may stay down over the following steps, so keys and rebuilt pages can fall into a
    // press.
    if (Roll < 82) return ButtonDown(Pointer);
    if (Roll < 86) return ButtonUp(Pointer);
    if (Roll < 90) return SendPointer({Pointer, false, Below(3) == 0, Below(3) == 0, Below(3) == 0, Below(3) == 0});
    if (Roll < 91) {
      const Point From = std::exchange(Pointer, AnyPoint());
      return Fling(From, Pointer, 100);
    }
    if (Roll < 96) return RunFor(Below(150));
    // Up to nine requests succeed, then one to three fail. When memory is not short, these rolls
    // fall through to Meddle.
    if (Roll < 98 && IsMemoryShort()) return Host::FailAllocations(Below(10), 1 + Below(3));
    Meddle();
  }

  std::mt19937 Dice{GetParam()};
  std::vector<Weak<CSetupItemWidget>> Alive;
  Point Pointer{512, 384};
};

TEST_P(RandomWalk, NothingBreaksLeaksOrLeavesStalePixels) {
  // About one event in twenty changes or replaces widgets while it is still being handled.
  OnEvent = [this](WidgetEvent&) {
    if (Below(20) == 0) Meddle();
  };
  Build();
  for (int Round = 0; Round < 15; ++Round) {
    for (int Count = 0; Count < 100; ++Count) Step();
    Host::FailAllocations(0, 0);
    Host::BltLog().clear();
    ASSERT_TRUE(IsMemoryShort() ? testing::AssertionSuccess() : ScreenIsUpToDate()) << "round " << Round;
  }
  // Has to come first, or an event during the teardown could build a new page.
  OnEvent = nullptr;
  Page->GetView()->RemoveFromParent();
  Settle();
  EXPECT_EQ(Pages()->GetFirstChild(), nullptr);
  EXPECT_TRUE(gTransitionDone);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, testing::Range(0u, 8u));

}  // namespace
