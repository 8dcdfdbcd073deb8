// What the compositor costs, without the display's own Blt.

#include "bench/harness/Bench.h"
#include "gui/core/Desktop.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/render/Display.h"
#include "platform/base/Protocol.h"
#include "platform/canvas/Canvas.h"
#include "tests/host/Screen.h"

namespace {

// Has a surface of its own, which a plain background would not.
struct Backdrop : CWidget {
  bool HasDrawing() const override { return true; }
  void Draw(Canvas& Target) override { Target.FillRect(Rect{100, 100, 200, 200}, {.Color = 0x803FD8F0}); }
};

// TimeFrames closes the desktop opened here, so each caller must end with it. An abort ends only
// the forked child that measures, and the row then reads NAN.
CView* OpenPages() {
  Host::SkipBltDrawing(true);
  if (!CDesktop::Open(*Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), nullptr)) std::abort();
  return CDesktop::Instance()->GetView();
}

CView* AddLayer(CView* Parent, INT32 Height, Argb Color) {
  CView* Layer = MakeWidget<Backdrop>(Parent)->GetView();
  Layer->SetSize(gScreenWidth, Height);
  Layer->SetBackgroundColor(Color);
  return Layer;
}

template <class Change>
void TimeFrames(benchmark::State& State, Change MakeChange) {
  // The first composite of the new layers is paid here, outside the timed loop.
  CCompositor::Instance().Update();
  for (auto _ : State) {
    MakeChange();
    CCompositor::Instance().Update();
    // Emptied each frame, or the log would grow with the number of iterations.
    Host::BltLog().clear();
  }
  // The library calls a timed function several times in one process, to settle the iteration count
  // and to repeat, so each call must leave no desktop behind for the next.
  CDesktop::Close();
}

// The upper of two full-screen layers has the given alpha.
Bench::Timed FullScreen(UINT8 Alpha) {
  return [Alpha](benchmark::State& State) {
    CView* Pages = OpenPages();
    AddLayer(Pages, gScreenHeight, 0xFF101820);
    CView* Upper = AddLayer(Pages, gScreenHeight, WithAlpha(0x203040, Alpha));
    TimeFrames(State, [Upper] { Upper->RecompositeArea(); });
  };
}

// The highlight goes to and fro between two rows of a list.
Bench::Timed Highlight(INT32 Rows) {
  return [Rows](benchmark::State& State) {
    constexpr INT32 ROW_HEIGHT = 36;
    constexpr Argb PLAIN = 0x10FFFFFF, LIT = 0x803FD8F0;
    CView* List = AddLayer(OpenPages(), gScreenHeight, 0xFF101820);
    List->SetClipChildren(true);
    // 500 rows of 36 pixels reach down to 18,000, far below the list's own bottom edge; 20 rows
    // end at 720.
    for (INT32 Row = 0; Row < Rows; ++Row) AddLayer(List, ROW_HEIGHT, PLAIN)->SetY(Row * ROW_HEIGHT);
    // Rows must be at least 2, or there is no second row to light.
    CView *From = List->GetFirstChild(), *To = From->GetNextSibling();
    // From and To are captured by reference so that the swap lasts from frame to frame: the first
    // frame lights the second row, the next one clears it and lights the first.
    TimeFrames(State, [&] {
      From->SetBackgroundColor(PLAIN);
      To->SetBackgroundColor(LIT);
      std::swap(From, To);
    });
  };
}

const Bench::Ratio Opaque{"Opaque full-screen composite / frame copy", FullScreen(0xFF), Bench::FrameCopy, 2};
const Bench::Ratio Translucent{"Translucent full-screen composite / frame copy", FullScreen(0x80), Bench::FrameCopy, 6};
// There are 25 times as many rows, so a repaint that visited each of them would read near 25, not
// below 2.
const Bench::Ratio LongList{"Repainting two rows of 500 / of 20", Highlight(500), Highlight(20), 2};

}  // namespace
