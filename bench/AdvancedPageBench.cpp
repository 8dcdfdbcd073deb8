// What a key costs on the advanced page, without the display's own Blt.

#include "bench/harness/Bench.h"
#include "engine/board/BoardSetup.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/time/EventHandler.h"
#include "platform/services/SetupVariable.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Screen.h"
#include "tests/support/FormDriver.h"
#include "tests/support/RunningSetup.h"

namespace {

// Setup stays parked in its loop; the keys are handed to it directly. The suppressed questions come first. The focus
// is on the first question, or on the way back above the questions.
void OpenPageOf(UINT16 Questions, UINT16 Suppressed = 0, bool OnTop = false) {
  static bool Opened;
  if (std::exchange(Opened, true)) return;
  static Host::FormDriver Driver;
  const Ifr::Ops Options{Ifr::Option(Driver.Text(u"Disabled"), 0), Ifr::Option(Driver.Text(u"Enabled"), 1)};
  Ifr::QUESTION Question = Host::FormDriver::Question(0, 0);
  Question.Prompt = Driver.Text(u"Measured question");
  Question.Help = Driver.Text(u"Two lines of help.\nAs most questions have.");
  Ifr::QUESTION Hidden = Question;
  Hidden.Prompt = Driver.Text(u"Suppressed question");
  Ifr::Ops Rows;
  for (Hidden.Id = 1; Hidden.Id <= Suppressed; ++Hidden.Id)
    Rows += Ifr::SuppressIf(Ifr::True(), Ifr::OneOf(Hidden, 1, Options));
  for (Question.Id = Suppressed + 1; Question.Id <= Suppressed + Questions; ++Question.Id)
    Rows += Ifr::OneOf(Question, 1, Options);
  Driver.Publish(Ifr::Form(1, 0, Rows));
  Host::EnterSetup();
  Host::GoToQuestion(Questions > 0 ? u"Measured question" : u"Network Stack");
  if (OnTop) CApplication::Instance().GetFocusList().HandleKey(ORV_ACTION_UP);
  // A slide is spread over many frames; this is the cost of the switch itself.
  FindCachedVariable<SETUP_DATA>()->NoPageSlide = true;
  Host::SkipBltDrawing(true);
}

UINTN Act(ORV_ACTION Action) {
  Host::BltLog().clear();
  CApplication::Instance().GetFocusList().HandleKey(Action);
  CEventHandlerRegistry::Instance().InvokeMarked();
  CCompositor::Instance().Update();
  return Host::BlittedPixels();
}

Bench::Timed ToAndFro(UINT16 Questions, ORV_ACTION There, ORV_ACTION Back, UINT16 Suppressed = 0) {
  return [=](benchmark::State& State) {
    OpenPageOf(Questions, Suppressed);
    Act(There);
    Act(Back);
    bool Away = false;
    for (auto _ : State) Act((Away = !Away) ? There : Back);
    if (Away) Act(Back);
  };
}

// Keys that the loop reads, as a user strikes them, such as a hot key and Esc.
Bench::Timed Strokes(UINT16 Questions, Host::Key There, Host::Key Back, UINT16 Suppressed = 0) {
  return [=](benchmark::State& State) {
    OpenPageOf(Questions, Suppressed);
    Host::Press(There);
    Host::Press(Back);
    bool Away = false;
    for (auto _ : State) Host::Press((Away = !Away) ? There : Back);
    if (Away) Host::Press(Back);
  };
}

// Right to the next tab, and Left back to the driver's form, from the way back at the top of the form.
Bench::Timed TabSwitch(UINT16 Questions) {
  return [=](benchmark::State& State) {
    OpenPageOf(Questions, 0, true);
    ToAndFro(Questions, ORV_ACTION_RIGHT, ORV_ACTION_LEFT)(State);
  };
}

Bench::Timed FocusMove(UINT16 Questions, UINT16 Suppressed = 0) {
  return ToAndFro(Questions, ORV_ACTION_DOWN, ORV_ACTION_UP, Suppressed);
}

double BlittedShare() {
  OpenPageOf(20);
  return 100.0 * Act(ORV_ACTION_DOWN) / Host::FrameBuffer().size();
}

const Bench::Ratio Move{"Focus move / frame copy", FocusMove(20), Bench::FrameCopy, 10};
const Bench::Figure Blitted{"Screen blitted by a focus move", BlittedShare, 33.3, "%"};
const Bench::Ratio Switch{"Switch to a built tab / frame copy", ToAndFro(0, ORV_ACTION_RIGHT, ORV_ACTION_LEFT),
                          Bench::FrameCopy, 60};
const Bench::Ratio LongPage{"Focus move among 500 questions / among 20", FocusMove(500), FocusMove(20), 2};
const Bench::Ratio Suppressed{"Focus move among 20 questions after 2,000 suppressed / 20", FocusMove(20, 2000),
                              FocusMove(20), 2};

// Coming back to a long page costs what coming back to a short one does.
const Bench::Ratio BackToLongForm{"Switch back to a driver's form of 2,000 questions / of 20", TabSwitch(2000),
                                  TabSwitch(20), 1.5};
const Bench::Ratio SaveOverLongForm{"F10 and Esc over 2,000 questions / over 20", Strokes(2000, SCAN_F10, SCAN_ESC),
                                    Strokes(20, SCAN_F10, SCAN_ESC), 1.5};
const Bench::Ratio SaveOverSuppressed{"F10 and Esc over 20 questions after 2,000 suppressed / over 20",
                                      Strokes(20, SCAN_F10, SCAN_ESC, 2000), Strokes(20, SCAN_F10, SCAN_ESC), 1.5};
const Bench::Ratio BoxOverLongForm{"Message box and Esc over 2,000 questions / over 20",
                                   Strokes(2000, SCAN_F5, SCAN_ESC), Strokes(20, SCAN_F5, SCAN_ESC), 1.5};
const Bench::Ratio DropDownOverLongForm{"Drop-down opened and closed over 2,000 questions / over 20",
                                        Strokes(2000, CHAR_CARRIAGE_RETURN, SCAN_ESC),
                                        Strokes(20, CHAR_CARRIAGE_RETURN, SCAN_ESC), 1.5};

}  // namespace
