// The pool and the stack that the whole setup takes. The stack figure includes the host firmware's own frames.

#include "bench/harness/Bench.h"
#include "board/profiles/Profiles.h"
#include "screens/Tools.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/questions/FormPages.h"
#include "tests/host/Memory.h"
#include "tests/support/Desk.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

// Doubles, so that dividing a byte count by them keeps the fraction.
constexpr double KIB = 1 << 10, MIB = 1 << 20;
constexpr double POOL_BAR = 128;
// The firmware's stack has 128 KiB, of which its dispatcher, its drivers and its interrupts need some too.
constexpr double STACK_BAR = 96;

// Closes one layer per pass until the advanced page is the shown one. Four layers may be closed;
// if the page is still not back at the fifth check, the failure is reported.
void ReturnToForms() {
  constexpr int DeepestDialog = 4;
  for (int Layer = 0; gShownPage.Get() != gAdvancedPage.Get(); ++Layer) {
    if (Layer == DeepestDialog) ReportFailure("A page cannot be left");
    // Esc is pressed only where no "Yes" is offered.
    Shows(u"Yes") ? ClickText(u"Yes") : Press(SCAN_ESC);
    Settle();
  }
}

void VisitEveryPage(Resolution Screen) {
  SetDisplayModes({Screen});
  // Not deleted here, since StackOfWalk goes on using the same setup after this function returns.
  new Desk{0};
  EnterSetup(true);
  Press(SCAN_F7);
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (IsShownPage(Page)) InSetup([&Page] { OpenAdvancedPage(Page.PageNumber); });
  }
  // Each key is struck from the advanced page, to which ReturnToForms leads back before the next.
  // F7 is not among them, as it was pressed above.
  for (const auto Key : {SCAN_F1, SCAN_F3, SCAN_F4, SCAN_F5, SCAN_F6, SCAN_F8, SCAN_F9, SCAN_F10, SCAN_F12}) {
    Press(Key);
    Settle();
    ReturnToForms();
  }
  for (const auto& Tool : std::initializer_list<std::function<void()>>{RunFlashUtility, Board::LaunchProfiles}) {
    InSetup(Tool);
    ReturnToForms();
  }
}

std::function<double()> PeakPool(Resolution Screen) {
  return [Screen] {
    VisitEveryPage(Screen);
    // The peak is a high-water mark, so reading it once at the end also covers pages closed long
    // before.
    return PoolUsage().PeakBytes / MIB;
  };
}

double StackOfWalk() {
  constexpr UINT64 Events = 10'000;
  VisitEveryPage({1024, 768});
  // The walk ends after 10,000 events, or sooner if the setup cannot be entered again.
  RandomUser User{1};
  while (User.Events < Events && User.EnterSetup()) User.Act();
  // A depth of 98,304 bytes gives 96, which is just the bar.
  return DeepestStack() / KIB;
}

const Bench::Figure PoolRow{"Most pool in use over every page", PeakPool({1024, 768}), POOL_BAR, "MiB"};
// This screen has about 2.6 times the pixels of the one above, yet is held to the same bar.
const Bench::Figure LargePoolRow{"Most pool in use over every page, 1920 x 1080", PeakPool({1920, 1080}), POOL_BAR,
                                 "MiB"};
const Bench::Figure StackRow{"Deepest stack over every page and a random walk", StackOfWalk, STACK_BAR, "KiB"};

}  // namespace
