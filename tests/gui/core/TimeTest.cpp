/*
 * Drives the clock, timers, animations, view events and modal loops with a host clock that the
 * tests advance themselves. The fixture is its own animation listener: steps and ends land in one
 * list, Seen, whose order is compared, while timers and handlers count in Calls. Time takes effect
 * in a pass, so PassAfter moves the clock first and then runs one pass.
 */
#include "gui/core/time/Clock.h"
#include "gui/core/time/EventHandler.h"
#include "gui/core/time/Timer.h"
#include "tests/host/Machine.h"
#include "tests/support/GuiFixture.h"

namespace {

using testing::ElementsAre;

class Time : public GuiFixture, public CAnimationListener {
 protected:
  // Steps here lie between 0 and 1, so -1 cannot be mistaken for progress.
  static constexpr double END = -1;

  Time() { Animation.Easing = EaseLinear; }
  void OnAnimationStep(double Progress) override { Seen.push_back(Progress); }
  void OnAnimationEnd() override { Seen.push_back(END); }

  void PassAfter(UINT32 Milliseconds) {
    Host::Advance(Host::Milliseconds(Milliseconds));
    Pass();
  }

  CAnimation Animation{*this, 200};
  std::vector<double> Seen;
  int Calls = 0;
};

TEST_F(Time, TheClockCountsMillisecondsOverTheWholeRangeOfTheCounter) {
  EXPECT_EQ(GetTickMs(GetTscRate() * 5 / 2), 2500u);
  // Multiplying this count by 1000 before dividing would overflow 64 bits, yet the whole seconds
  // must agree with a plain division.
  EXPECT_EQ(GetTickMs(UINT64_MAX) / 1000, UINT64_MAX / GetTscRate());
}

TEST_F(Time, TimersMakeUpForMissedPeriodsAndKeepTheirPhase) {
  CTimer Fast{[this] { ++Calls; }}, Slow{[this] { Calls += 100; }};
  Fast.Start(1);
  Slow.Start(3);
  // Periods count in tenths of a second: by 350 ms Fast is due three times and Slow once, and one
  // late pass makes up all of these calls.
  PassAfter(350);
  EXPECT_EQ(Calls, 103);
  // The fourth call is due at 400 ms, counted from the start and not from the late pass at 350.
  PassAfter(50);
  EXPECT_EQ(Calls, 104);
  Fast.Stop();
  PassAfter(200);
  EXPECT_EQ(Calls, 204);
}

TEST_F(Time, ATimerRestsWhileItsCallbackShowsADialogAndMayBeDestroyedByIt) {
  std::unique_ptr<CTimer> Timer;
  Timer = std::make_unique<CTimer>([this, &Timer] {
    ++Calls;
    // Ten periods go by inside the dialog, and none of them may call back again.
    InNextPass([] { Host::Advance(Host::Seconds(1)); });
    InNextPass([this] { App.ModalQuit = true; });
    App.RunModal();
    // Destroys the timer that is running this callback, so the timer must not touch its own
    // members once the call returns.
    Timer.reset();
  });
  Timer->Start(1);
  RunFor(300);
  EXPECT_EQ(Calls, 1);
}

TEST_F(Time, AnimationsRunAsTheirFlagsSay) {
  const struct {
    const char* Name;
    void (*Prepare)(CAnimation&);
    std::vector<double> Expected;
  } Cases[] = {
      {"once", [](CAnimation&) {}, {0.25, 0.75, 1, END}},
      {"reversed", [](CAnimation& A) { A.Reverse = true; }, {0.75, 0.25, 0, END}},
      {"repeated", [](CAnimation& A) { A.Repeat = true; }, {0.25, 0.75, 1, END, 0.25}},
      {"ping-pong", [](CAnimation& A) { A.PingPong = true; }, {0.25, 0.75, 1, END, 0.75}},
      {"delayed", [](CAnimation& A) { A.DelayMs = 100; }, {0, 0.25, 0.75, 1, END}},
      {"eased", [](CAnimation& A) { A.Easing = EaseInCubic; }, {1. / 64, 27. / 64, 1, END}},
  };
  for (const auto& Case : Cases) {
    CAnimation Subject{*this, 200};
    Subject.Easing = EaseLinear;
    Case.Prepare(Subject);
    Subject.Start();
    // The passes fall at 50, 150, 250 and 300 ms of a 200 ms run. The third overshoots and is cut
    // to 1. A repeat starts afresh at that pass, so 50 ms later gives 0.25 and not 0.5.
    for (const UINT32 Wait : {50, 100, 100, 50}) PassAfter(Wait);
    EXPECT_EQ(std::exchange(Seen, {}), Case.Expected) << Case.Name;
  }
}

TEST_F(Time, AStoppedAnimationResumesWhereItStood) {
  Animation.Start();
  PassAfter(50);
  Animation.Stop();
  PassAfter(300);
  Animation.Resume();
  PassAfter(50);
  EXPECT_THAT(Seen, ElementsAre(0.25, 0.5));
}

TEST_F(Time, ManyChangesInvokeAHandlerOnceAndEventsMatchAsMasks) {
  CView* View = AddView(Pages(), {0, 0, 10, 10});
  CEventHandler OnX{[this] { ++Calls; }};
  CEventHandler OnWidth{[View] { View->SetX(99); }};
  ASSERT_TRUE(View->Subscribe(OnX, VIEW_EVENT_X) && View->Subscribe(OnWidth, VIEW_EVENT_WIDTH));
  const auto CallsAfter = [&](auto Change) {
    Change();
    Pass();
    return std::exchange(Calls, 0);
  };
  EXPECT_EQ(CallsAfter([&] { View->SetX(1), View->SetX(2), View->SetX(3); }), 1);
  EXPECT_EQ(CallsAfter([&] { View->SetY(1), View->Relayout(); }), 0);
  // X does not change here, but the handler is still expected: an event matches when it shares
  // bits with the subscribed mask.
  EXPECT_EQ(CallsAfter([&] { View->BringToFront(); }), 1);
  EXPECT_EQ(CallsAfter([&] { View->SetWidth(20); }), 1) << "marked by another handler, in the same pass";
  EXPECT_EQ(CallsAfter([&] { View->Unsubscribe(OnX), View->SetX(4); }), 0);
}

TEST_F(Time, ModalLoopsSwitchNoPageAndEndTogether) {
  InNextPass([this] {
    // Asked for inside a modal loop, the switch has to wait for App.Run, which it then ends
    // through Quit.
    App.RequestPageSwitch([this] { App.Quit = ++Calls > 0; });
    App.RunModal();
    EXPECT_EQ(Calls, 0);
  });
  InNextPass([this] {
    // Nothing in this test sets ModalQuit, so both loops rely on this flag to end.
    gModalRunOnce = true;
    App.RunModal();
    gModalRunOnce = false;
  });
  App.Run();
  EXPECT_EQ(Calls, 1);
}

}  // namespace
