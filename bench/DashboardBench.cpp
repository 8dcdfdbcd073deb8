// What the dashboard costs while it is only looked at.

#include "bench/harness/Bench.h"
#include "gui/core/render/Compositor.h"
#include "screens/dashboard/Dashboard.h"
#include "tests/support/RunningSetup.h"

namespace {

// One reading and its repaint; each fifth tick also moves the temperature graph.
void Tick(benchmark::State& State) {
  if (!gDashboardRoot) Host::EnterSetup(true);
  Host::SkipBltDrawing(true);
  for (auto _ : State) {
    gDashboardRoot->Item->OnTimer();
    CCompositor::Instance().Update();
  }
}

const Bench::Ratio TickRow{"Dashboard tick / frame copy", Tick, Bench::FrameCopy, 10};

}  // namespace
