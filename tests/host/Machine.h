// The host machine: its virtual clock, and running code that blocks.
//
// Time passes only in Stall, in waits, and while code polls in vain (for a key, an event or the time), so every run is
// deterministic. Code given to Start runs on a stack of its own and hands control back whenever time passes:
//
//   Host::Start([&] { Answer = AskTheUser(); });
//   Host::RunUntil([] { return Host::ScreenShows(u"Are you sure?"); });
//   Host::Press(u'\r');
//   EXPECT_EQ(Host::Finish(), Host::RunState::Returned);
#pragma once

#include <functional>
#include <string>

#include "platform/uefi/SystemTable.h"

namespace Host {

using Duration = UINT64;  // microseconds
constexpr Duration Milliseconds(UINT64 Count) { return Count * 1000; }
constexpr Duration Seconds(UINT64 Count) { return Milliseconds(Count * 1000); }

// Brings the firmware up and sets gST, gBS, gRT and gImageHandle. The test, fuzz and benchmark programs do it first.
void PowerOn();

// Since power-on.
Duration Now();

// Lets time pass and fires the timers that fall due. While started code is under way a test uses RunFor instead.
void Advance(Duration Time);

// What a simulated device calls when it was polled and had nothing: one poll interval passes.
void Idle();

// One millisecond unless set.
void SetPollInterval(Duration Interval);

enum class RunState { NotStarted, Running, Returned, Reset, Halted };

constexpr Duration DEFAULT_RUN_LIMIT = Seconds(60);

// Runs Code until it first lets time pass, or ends.
void Start(std::function<void()> Code);

// Runs the started code, or without any just the timers, until Condition holds. Fails the test and gives false when
// the code ends or Limit passes first.
bool RunUntil(const std::function<bool()>& Condition, Duration Limit = DEFAULT_RUN_LIMIT);
void RunFor(Duration Time);

// Runs the started code to its end. Fails the test and gives Running when Limit passes first.
RunState Finish(Duration Limit = DEFAULT_RUN_LIMIT);

// Start and Finish. Code that may reset or halt the machine needs at least this; other code can be called directly.
RunState Run(std::function<void()> Code, Duration Limit = DEFAULT_RUN_LIMIT);

RunState State();
inline bool IsRunning() { return State() == RunState::Running; }

// Of the reset that ended the run.
EFI_RESET_TYPE ResetType();

// The most stack, in bytes, that the code which runs or was stopped by a reset has used. Not under the sanitizers.
UINTN DeepestStack();

EFI_TPL CurrentTpl();
UINTN OpenEventCount();

// Breaches of the firmware's rules and runs that got nowhere are reported here. Without a handler they abort.
void SetFailureHandler(void (*Handler)(const std::string& Message));
void ReportFailure(const std::string& Message);

}  // namespace Host
