/*
 * Feeds pointer samples and keys to the desktop and compares the events that reach the views with
 * an expected log, order included. Probes A and B lie side by side at the top of the page; Replay
 * empties the log, sends the samples and returns the new entries. Other tests switch on dragging,
 * resizing or kinetic scrolling for a probe and check where its view ends up. The last one holds
 * input back during a page transition.
 */
#include "gui/core/render/Compositor.h"
#include "gui/widgets/pages/PageContainer.h"
#include "tests/gui/core/Probe.h"

namespace {

class Pointer : public ProbeFixture {
 protected:
  void SetUp() override {
    ProbeFixture::SetUp();
    A = AddProbe("A", Pages(), {0, 0, 100, 100});
    B = AddProbe("B", Pages(), {100, 0, 200, 100});
  }

  // Sends the samples one after another and gives what the probes logged.
  std::string Replay(const std::vector<PointerState>& Samples) {
    TakeLog();
    for (const PointerState& Sample : Samples) SendPointer(Sample);
    return TakeLog();
  }

  Probe* A;
  Probe* B;
};

// A row of pointer samples and the events that they should become.
struct Gesture {
  const char* Name;
  // A button left out is up, so {{30, 30}} after {{10, 10}, true} is a release at (30, 30).
  std::vector<PointerState> Samples;
  const char* Expected;
};

TEST_F(Pointer, GesturesBecomeViewEvents) {
  // The click tolerance counts for each axis by itself: (10, 10) to (30, 30) is 20 on both and
  // clicks, while 21 on X alone does not. One move with the button held makes a drag, and no click
  // follows even if the release is back at the start. Up and click stay with the view that was
  // pressed; hover goes to the one under the pointer.
  const Gesture Cases[] = {
      {"click within 20 pixels", {{{10, 10}, true}, {{30, 30}}}, "A.down A.up A.click A.hover"},
      {"21 pixels away", {{{10, 10}, true}, {{31, 10}}}, "A.down A.up A.hover"},
      {"any move cancels", {{{50, 50}, true}, {{51, 50}, true}, {{50, 50}}}, "A.down A.drag A.up A.hover"},
      {"drag ending in the corner", {{{50, 50}, true}, {{5, 5}, true}, {{5, 5}}}, "A.down A.drag A.up A.hover"},
      {"release on a neighbour", {{{95, 50}, true}, {{105, 50}}}, "A.down A.up A.click B.hover"},
      {"no hover while dragging", {{{50, 50}, true}, {{150, 50}, true}, {{150, 50}}}, "A.down A.drag A.up B.hover"},
      {"leave before hover", {{{50, 50}}, {{51, 50}}, {{150, 50}}}, "A.hover A.hover A.leave B.hover"},
      {"release off the screen", {{{50, 50}, true}, {{5000, 50}}}, "A.down A.up"},
      {"middle button", {{.Position = {50, 50}, .Third = true}, {{50, 50}}}, "A.middle A.hover"},
      {"secondary button", {{{50, 50}, false, true}, {{55, 50}, false, true}, {{150, 50}}}, "A.drag B.hover"},
      {"primary over secondary",
       {{{50, 50}, false, true}, {{50, 50}, true, true}, {{50, 50}}},
       "A.down A.up A.click A.hover"},
  };
  for (const auto& Case : Cases) {
    MoveTo({500, 500});
    EXPECT_EQ(Replay(Case.Samples), Case.Expected) << Case.Name;
  }
}

TEST_F(Pointer, AClickMovesTheFocusOnlyFromAnotherView) {
  Click(B->GetView());
  EXPECT_EQ(App.GetFocusList().GetFocus(), nullptr);
  App.SetFocus(A->GetView());
  TakeLog();
  ButtonDown({130, 40});
  ButtonUp({130, 40});
  // The focus changes hands between release and click, so A has heard of its loss before B sees
  // the click.
  EXPECT_EQ(TakeLog(), "B.down A.outside B.up A.lost B.gained B.click B.hover");
  EXPECT_EQ((Point{B->LastClick.X, B->LastClick.Y}), (Point{30, 40}));
}

// The view that loses the focus may put another page up, as a field whose driver asks for a box when it commits. The
// click then stops, unless its view takes the focus all the same, as when that box has come and gone.
TEST_F(Pointer, AClickGoesOnOnlyWhereItsViewTakesTheFocusAfterAnotherPageCameUp) {
  for (const bool PageComesBack : {false, true}) {
    bool Once = true;
    A->React = [&](const std::string& What) {
      // React runs before the entry is written, so A's nested "gained" precedes the "lost" that
      // caused it. The second "lost" comes from the click as it moves the focus on to B; Once
      // keeps that one from clearing the lists again.
      if (What != "lost" || !std::exchange(Once, false)) return;
      App.ClearFocusLists();
      if (!PageComesBack) return;
      for (Probe* View : {A, B}) Enable(*View);
      App.SetFocus(A->GetView());
    };
    App.SetFocus(A->GetView());
    TakeLog();
    ButtonDown({130, 40});
    ButtonUp({130, 40});
    EXPECT_EQ(TakeLog(), PageComesBack ? "B.down A.outside B.up A.gained A.lost A.lost B.gained B.click B.hover"
                                       : "B.down A.outside B.up A.lost B.hover");
    for (Probe* View : {A, B}) Enable(*View);
    RunFor(1000);  // the next click is no double click
  }
}

TEST_F(Pointer, HitsGoThroughPlainAndClippedViewsAndBubbleToAnOwner) {
  AddView(Pages(), {0, 0, 200, 100});
  CView* Clipper = AddView(Pages(), {100, 0, 120, 100});
  Clipper->SetClipChildren(true);
  AddProbe("Clipped", Clipper, {0, 0, 100, 100});
  MakeWidget<CSetupItemWidget>(AddView(A->GetView(), {0, 0, 50, 50}))->GetView()->SetSize(20, 20);
  // The clipped probe would reach from 100 to 200 but is cut off at 120, so X 110 hits it and X
  // 150 falls through to B. At (10, 10) lies a widget that was never enabled, and the press climbs
  // to A.
  for (const Point Where : {Point{110, 50}, Point{150, 50}, Point{10, 10}}) {
    ButtonDown(Where);
    EXPECT_EQ(TakeLog(), Where.X == 110 ? "Clipped.down" : Where.X == 150 ? "B.down" : "A.down");
    ButtonUp(Where);
    MoveTo({500, 500});
    TakeLog();
  }
}

TEST_F(Pointer, CancellingEndsAPressWithoutAClickAndStopsADrag) {
  ButtonDown({5, 5});
  App.CancelPointerCapture();
  ButtonUp({5, 5});
  EXPECT_EQ(TakeLog(), "A.down A.up A.hover");

  B->Draggable = true;
  ButtonDown({150, 50});
  App.CancelPointerCapture();
  MoveTo({300, 300});
  EXPECT_EQ(B->GetView()->GetPosition(), (Point{100, 0}));
}

TEST_F(Pointer, TheWheelIsAnArrowKeyWithoutModifiers) {
  App.SetFocus(A->GetView());
  Press({u'x', EFI_LEFT_CONTROL_PRESSED});
  MoveTo({300, 300});
  TakeLog();
  SendPointer({.Position = {7, 7}, .WheelDown = true});
  SendPointer({.Position = {7, 7}, .WheelUp = true});
  // The keys go to the focused A although the pointer is not over it, and the (7, 7) of the wheel
  // samples does not move the cursor.
  EXPECT_EQ(TakeLog(), "A.key4 A.key3");
  EXPECT_EQ(CCompositor::Instance().CursorView->GetPosition(), (Point{300, 300}));
}

TEST_F(Pointer, DraggingAndResizingKeepToTheirAxesAndLimits) {
  A->Draggable = true;
  A->DragTracker.LimitX = {.Max = 100};
  Drag({50, 50}, {400, 250});
  EXPECT_EQ(A->GetView()->GetPosition(), (Point{100, 200}));
  EXPECT_EQ(Pages()->GetLastChild(), A->GetView());

  A->DragTracker.Mode = TrackAxes::YOnly;
  A->DragTracker.LimitY = {0, 400};
  A->DragTracker.ThumbTravel = 200;
  // The limits span 400 and the thumb travels 200, so each pixel of the drag moves the view by two
  // in the opposite direction: 25 down takes Y from 200 to 150. X stays as it was.
  Drag({150, 250}, {100, 275});
  EXPECT_EQ(A->GetView()->GetPosition(), (Point{100, 150}));

  B->Resizable = true;
  B->ResizeTracker.LimitHeight = {.Min = 60};
  // The width grows by 50 to 150; the height would shrink by 80 to 20 and stops at 60.
  Drag({190, 90}, {240, 10});
  EXPECT_EQ(B->GetView()->GetRect(), Rect::FromSize(100, 0, 150, 60));
}

TEST_F(Pointer, AFlingGlidesToWhereTheDecelerationStopsIt) {
  // The glide is v * v / 2800 pixels: 700 a second give 175, and 140 give 7. With a step the view
  // rests on a multiple of it, so 545 becomes 500 and -540 becomes -500. The fastest case, 2000 a
  // second, would take about 1.43 seconds to stop, which the run of 1500 ms covers.
  const struct {
    const char* Name;
    INT32 Travel;
    UINT32 Milliseconds;
    INT32 Step;
    Limits Range;
    INT32 Expected;
  } Cases[] = {
      {"700 pixels a second", 70, 100, 0, {}, 300 + 70 + 175},
      {"140 pixels a second", 70, 500, 0, {}, 300 + 70 + 7},
      {"backwards", -70, 100, 0, {}, 300 - 70 - 175},
      {"too short to fling", 10, 10, 0, {}, 310},
      {"rounded down", 70, 100, 100, {}, 500},
      {"rounded, backwards", -140, 100, 100, {}, -500},
      {"a limit of -1 holds", -200, 100, 0, {.Min = -1}, -1},
  };
  A->KineticScroll = true;
  for (const auto& Case : Cases) {
    A->GetView()->SetPosition({300, 300});
    A->KineticScroller.StepX = Case.Step;
    A->KineticScroller.Drag.LimitX = Case.Range;
    Fling({350, 350}, {350 + Case.Travel, 350}, Case.Milliseconds);
    RunFor(1500);
    EXPECT_EQ(A->GetView()->GetPosition(), (Point{Case.Expected, 300})) << Case.Name;
  }
}

TEST_F(Pointer, APressCatchesAGlidingView) {
  A->KineticScroll = true;
  Fling({50, 50}, {50, 120}, 100);
  RunFor(250);
  // The whole glide lasts 700 / 1400 = 0.5 seconds. Under even deceleration, half the time covers
  // three quarters of the way, here 131 of 175 pixels.
  EXPECT_EQ(A->GetView()->GetY(), 70 + 175 * 3 / 4);
  Click(A->GetView());
  RunFor(500);
  EXPECT_EQ(A->GetView()->GetY(), 70 + 175 * 3 / 4);
}

// The old page fades out where the new one will stand, and the new one is still on its way in from the right.
TEST_F(Pointer, WhileAPageSlidesInThePointerAndTheKeysAfterItWaitAndThenReachTheNewPage) {
  const Gesture Gestures[] = {
      {"click", {{{320, 320}}, {{320, 320}, true}, {{320, 320}}}, "new.hover new.down new.up new.click new.hover"},
      {"drag",
       {{{320, 320}}, {{320, 320}, true}, {{325, 320}, true}, {{330, 322}, true}, {{340, 330}, true}, {{340, 330}}},
       "new.hover new.down new.drag new.up new.hover"},
  };
  CView* Holder = AddView(Pages(), {0, 0, 1024, 768});
  auto* Leaving = Make<CPageContainer>(Holder, At(300, 300), Size(200, 100));
  auto* Coming = Make<CPageContainer>(Holder, At(300, 300), Size(200, 100));
  AddProbe("old", Leaving->ContentView, {10, 10, 60, 60});
  AddProbe("new", Coming->ContentView, {10, 10, 60, 60});
  for (const auto& Case : Gestures) {
    MoveTo({900, 700});
    Leaving->FadeOut = true;
    Leaving->StartSlideIn();
    Coming->StartSlideIn();
    EXPECT_EQ(Replay(Case.Samples), "") << Case.Name;
    // The cursor follows at once while the events wait, and they come out in order within the 100
    // ms after this. The three held moves of the drag case arrive as a single "new.drag".
    RunFor(390);
    EXPECT_EQ(TakeLog(), "") << Case.Name;
    EXPECT_EQ(CCompositor::Instance().CursorView->GetPosition(), Case.Samples.back().Position) << Case.Name;
    RunFor(100);
    EXPECT_EQ(TakeLog(), Case.Expected) << Case.Name;
  }

  Holder->SetVisible(false);  // a transition that cannot be seen holds nothing back
  Coming->StartSlideIn();
  MoveTo({900, 700});
  TakeLog();
  Click(A->GetView());
  EXPECT_EQ(TakeLog(), "A.hover A.down A.up A.click A.hover");

  // A key pressed after the click waits behind it, and reaches the view that the click gave the focus.
  MoveTo({900, 700});
  Holder->SetVisible(true);
  App.SetFocus(A->GetView());
  Leaving->StartSlideIn();
  Coming->StartSlideIn();
  EXPECT_EQ(Replay(Gestures[0].Samples), "");
  // A has the focus at this moment, so a key delivered at once would be logged as "A.key14".
  Press(u'x');
  EXPECT_EQ(TakeLog(), "") << "the key overtook the click";
  RunFor(490);
  EXPECT_EQ(TakeLog(), "new.hover new.down A.outside new.up A.lost new.gained new.click new.hover new.key14");
}

}  // namespace
