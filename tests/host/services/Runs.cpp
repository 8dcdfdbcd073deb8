// Started code, the passing of time, and how a run ends.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "tests/host/Screen.h"
#include "tests/host/services/Fiber.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr Duration TIME_SLICE = Milliseconds(1);
constexpr UINTN BUSY_READS_PER_POLL = 1000;
constexpr Duration LONGEST_BUSY_STEP = Milliseconds(256);
constexpr Duration DIRECT_WAIT_LIMIT = Seconds(600);

struct Runs {
  // Null unless a run is in progress: Step clears it on return and moves it to Abandoned when the
  // run was cut short.
  std::unique_ptr<Fiber> Started;
  std::vector<std::unique_ptr<Fiber>> Abandoned;  // their stacks still own memory
  RunState State = RunState::NotStarted;
  EFI_RESET_TYPE Reset = EfiResetCold;
  Duration PollInterval = Milliseconds(1);
  UINTN BusyReads = 0;
  Duration BusyStep = TIME_SLICE;
  Duration DirectWait = 0;  // polled away by code that was not started
  void (*FailureHandler)(const std::string&) = nullptr;
};

bool InStartedCode() { return The<Runs>().Started && The<Runs>().Started->IsCurrent(); }

// Gives the started code one turn, up to its next yield, or moves the clock by one slice when
// nothing runs.
void Step() {
  Runs& Machine = The<Runs>();
  if (InStartedCode()) Abort("Started code cannot run the machine itself");
  // Control is back with the test, so the limit on direct waits starts afresh.
  Machine.DirectWait = 0;
  if (!IsRunning()) return MoveClock(TIME_SLICE);

  Machine.Started->Resume();
  if (Machine.Started->HasReturned()) {
    Machine.State = RunState::Returned;
    Machine.Started.reset();
  } else if (!IsRunning()) {
    // The run ended inside EndRun, so its fiber stopped halfway and is kept but never resumed.
    Machine.Abandoned.push_back(std::move(Machine.Started));
  }
}

void PollFor(Duration Time) {
  if (TakeFreePoll()) return;
  // Only waits outside started code add up here. Started code yields to the test, whose own time
  // limits apply to it.
  if (!InStartedCode() && (The<Runs>().DirectWait += Time) > DIRECT_WAIT_LIMIT)
    Abort("Code that the test called directly waits for ever\n" + ScreenText());
  Advance(Time);
}

const char* WhyNotReached() {
  switch (State()) {
    case RunState::Reset: return "The machine was reset";
    case RunState::Halted: return "The machine halted";
    case RunState::Returned: return "The started code had returned";
    default: return "The time limit passed";
  }
}

}  // namespace

void Advance(Duration Time) {
  // A wait of any kind ends a series of busy reads, so the next series begins again with the
  // shortest step.
  The<Runs>().BusyReads = 0;
  The<Runs>().BusyStep = TIME_SLICE;
  if (!InStartedCode()) return MoveClock(Time);
  // A wait of 2.5 ms moves the clock by 1, 1 and 0.5 ms and yields after each step, so the test
  // can check its condition in between.
  for (const Duration End = Now() + Time; Now() < End;) {
    MoveClock(std::min(End - Now(), TIME_SLICE));
    The<Runs>().Started->Yield();
  }
}

void Idle() { PollFor(The<Runs>().PollInterval); }

// The steps grow for as long as the code does nothing else, so that an endless loop soon meets the time limit.
void NoteBusyRead() {
  Runs& Machine = The<Runs>();
  if (++Machine.BusyReads < BUSY_READS_PER_POLL) return;
  // Taken before PollFor, because Advance sets BusyStep back to one slice. Reads with no other
  // wait between them cost 1 ms for the first 1000, then 2, 4 and so on up to 256 ms, which makes
  // 511 ms after 9000 reads.
  const Duration Step = Machine.BusyStep;
  PollFor(Step);
  Machine.BusyStep = std::min(2 * Step, LONGEST_BUSY_STEP);
}

// An interval of zero would leave the clock where it is, and a loop that idles until some time has
// passed would never end.
void SetPollInterval(Duration Interval) { The<Runs>().PollInterval = std::max<Duration>(Interval, 1); }

void Start(std::function<void()> Code) {
  if (IsRunning()) Abort("The code started before is still running\n" + ScreenText());
  The<Runs>().Started = std::make_unique<Fiber>(std::move(Code));
  // Must be set before Step, which resumes the fiber only while the state is Running.
  The<Runs>().State = RunState::Running;
  Step();
}

bool RunUntil(const std::function<bool()>& Condition, Duration Limit) {
  // The wait fails early when a run ends during it. If nothing was running at the start, it goes
  // on with the clock alone.
  const bool WasRunning = IsRunning();
  // The condition is checked before the limit, so one that already holds succeeds even with a
  // limit of zero, and one met by the very step that ended the run still counts.
  for (const Duration End = Now() + Limit; !Condition(); Step()) {
    if (Now() < End && IsRunning() == WasRunning) continue;
    ReportFailure(WhyNotReached() + std::string{" before what the test waits for came about\n"} + ScreenText());
    // Reached only when a failure handler is set and returns.
    return false;
  }
  return true;
}

// The test lets time pass, so no code that it called directly is still waiting.
void RunFor(Duration Time) {
  const Duration End = Now() + Time;
  The<Runs>().DirectWait = 0;
  while (IsRunning() && Now() < End) Step();
  // The run ended early, so the rest of the time passes in one move.
  if (Now() < End) MoveClock(End - Now());
}

RunState Finish(Duration Limit) {
  RunUntil([] { return !IsRunning(); }, Limit);
  return State();
}

RunState Run(std::function<void()> Code, Duration Limit) {
  Start(std::move(Code));
  return Finish(Limit);
}

RunState State() { return The<Runs>().State; }
EFI_RESET_TYPE ResetType() { return The<Runs>().Reset; }

// The fiber of a run that returned is gone, so this measures the current run or else the last one
// cut short.
UINTN DeepestStack() {
  const Runs& Machine = The<Runs>();
  if (!Machine.Started && Machine.Abandoned.empty()) Abort("No code has a stack to measure");
  return (Machine.Started ? Machine.Started : Machine.Abandoned.back())->DeepestStack();
}

void EndRun(RunState End) {
  if (!InStartedCode()) Abort("The machine was reset or halted outside Host::Start and Host::Run");
  // Step looks at the state after the yield and thereby knows to abandon this fiber.
  The<Runs>().State = End;
  AbandonEvents();
  The<Runs>().Started->Yield();
  Abort("A run went on after its end");
}

void ResetMachine(EFI_RESET_TYPE Type) {
  // Recorded first, since EndRun does not come back.
  The<Runs>().Reset = Type;
  EndRun(RunState::Reset);
}

void SetFailureHandler(void (*Handler)(const std::string&)) { The<Runs>().FailureHandler = Handler; }

void ReportFailure(const std::string& Message) {
  if (!The<Runs>().FailureHandler) Abort(Message);
  The<Runs>().FailureHandler(Message);
}

void Abort(const std::string& Message) {
  // Output still in the buffer could be lost in abort.
  fflush(stdout);
  fprintf(stderr, "Host firmware: %s\n", Message.c_str());
  abort();
}

}  // namespace Host
