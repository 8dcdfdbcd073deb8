// The rules of the host firmware's clock, events and runs, on which every other test relies.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "tests/host/Isolation.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Memory.h"

namespace {

constexpr EFI_GUID SomeGuid = "0B1D6F52-7C0E-4B57-9A53-2D6E0C1F8A11"_guid;

void EFIAPI CountCall(EFI_EVENT, void* Count) { ++*static_cast<int*>(Count); }

// Takes one key at a time and drops the type-ahead, as the setup's loops do.
std::u16string ReadLine() {
  for (std::u16string Line;;) {
    EFI_INPUT_KEY Key, Dropped;
    // A vain read lets time pass, which hands control back to a test that started this loop.
    if (EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &Key))) continue;
    while (!EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &Dropped))) continue;
    if (Key.UnicodeChar == CHAR_CARRIAGE_RETURN) return Line;
    Line += Key.UnicodeChar;
  }
}

// For two thirds of the limit on what a call that the test made may wait.
void WaitLong() {
  // At one second a poll, the 400 seconds take some 400 polls instead of 400'000.
  Host::SetPollInterval(Host::Seconds(1));
  ScopedEvent Timer;
  Timer.StartTimer(TimerRelative, TimerMilliseconds(400'000));
  EFI_EVENT Event = Timer.Get();
  gBS->WaitForEvent(1, &Event, nullptr);
}

TEST(HostMachine, PressedAndScriptedKeysAreNeverTypeAhead) {
  std::u16string Line;
  Host::Start([&] { Line = ReadLine(); });
  // Each key is struck after the one before was acted on. Were all four buffered at once, ReadLine
  // would keep the a and drop the rest.
  Host::Type(u"abc\r");
  EXPECT_EQ(Host::State(), Host::RunState::Returned);
  EXPECT_EQ(Line, u"abc");

  Host::ScriptText(u"xyz\r");
  EXPECT_EQ(ReadLine(), u"xyz");
}

TEST(HostMachine, TimersFollowTheClockAndWaitForTheTaskPriority) {
  int Ticks = 0;
  ScopedEvent Timer;
  Timer.StartTimer(TimerPeriodic, TimerMilliseconds(100), CountCall, &Ticks);
  gBS->Stall(Host::Milliseconds(350));
  EXPECT_EQ(Ticks, 3);
  {
    // Ten more periods fall due in this second, at 400 to 1300 ms, but the notification waits for
    // the priority to drop and is queued once, so the count goes from 3 to 4 and not to 13.
    const TplGuard Guard{TPL_CALLBACK};
    gBS->Stall(Host::Seconds(1));
    EXPECT_EQ(Ticks, 3);
    UINTN Index;
    EXPECT_EQ(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &Index), EFI_UNSUPPORTED);
  }
  EXPECT_EQ(Ticks, 4);
}

TEST(HostMachine, AWatchHearsInstallationsUntilItsEventIsClosed) {
  int Calls = 0, First = 0, Second = 0;
  ScopedEvent Watch;
  Watch.WatchProtocol(SomeGuid, CountCall, &Calls);
  EFI_HANDLE Handle = nullptr;
  ASSERT_EQ(gBS->InstallMultipleProtocolInterfaces(&Handle, &SomeGuid, &First, nullptr), EFI_SUCCESS);
  // A handle takes one interface for a GUID, so this call is refused and must not signal the
  // watch.
  EXPECT_EQ(InstallProtocol(Handle, &Second, SomeGuid), EFI_INVALID_PARAMETER);
  Watch.Close();
  PublishProtocol(&Second, SomeGuid);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Locate<int>(SomeGuid), &First);
}

TEST(HostMachine, AResetEndsTheRunAndWhatItHeldIsNoLeak) {
  const auto Reset = [] {
    // ResetSystem does not return, so neither destructor runs: the buffer is still allocated and
    // the priority still raised when the run ends.
    const auto Held = AllocArray<UINT8>(100);
    const TplGuard Guard{TPL_CALLBACK};
    gRT->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
  };
  EXPECT_EQ(Host::Run(Reset), Host::RunState::Reset);
  EXPECT_EQ(Host::ResetType(), EfiResetWarm);
  EXPECT_EQ(Host::Run([] {}), Host::RunState::Returned);
}

TEST(HostMachine, ARunThatWaitsInVainFailsTheTest) { EXPECT_NONFATAL_FAILURE(Host::Run(ReadLine), "time limit"); }

TEST(HostMachine, ARunThatSpinsFailsTheTest) {
  const auto Spin = [] {
    for (UINTN Size = 0; gRT->GetVariable(u"Never", &SomeGuid, nullptr, &Size, nullptr) == EFI_NOT_FOUND;) continue;
  };
  EXPECT_NONFATAL_FAILURE(Host::Run(Spin), "time limit");
}

// As between one fuzz input and the next: each call that the test makes may wait almost as long as the limit.
TEST(HostMachine, TheLimitOnADirectCallsWaitStartsAgainWhenTheTestLetsTimePass) {
  // Two waits of 400 seconds make 800, above the 600 that direct calls may wait. RunFor starts the
  // count again, though it lasts only a microsecond.
  const auto Apart = [] {
    WaitLong();
    Host::RunFor(1);
    WaitLong();
    return true;
  };
  const auto AsOne = [] {
    WaitLong();
    WaitLong();
    return true;
  };
  EXPECT_TRUE(Host::InChildProcess(Apart));
  EXPECT_NONFATAL_FAILURE(Host::InChildProcess(AsOne), "child process");
}

TEST(HostMachine, AChildProcessReportsItsLeaks) {
  const auto Leak = [] {
    fclose(stderr);
    // The leak check spares a block whose address still lies in a register or on the stack; with
    // ten, some are sure to be found. The answer is true, so only the leaks can fail this child.
    for (int Count = 0; Count < 10; ++Count) AllocPool(100);
    return true;
  };
  EXPECT_TRUE(Host::InChildProcess([] { return true; }));
  EXPECT_NONFATAL_FAILURE(Host::InChildProcess(Leak), "child process");
}

TEST(HostMachine, OnlyTheChosenAllocationFails) {
  const UINTN Before = Host::PoolUsage().Bytes;
  Host::FailAllocations(1, 1);
  // Allocated in this order: the first succeeds, the second is the one that fails, and the third
  // succeeds again, which leaves 10 + 40 = 50 bytes.
  const auto First = AllocArray<UINT8>(10), Second = AllocArray<UINT8>(20), Third = AllocArray<UINT8>(40);
  EXPECT_FALSE(Second);
  EXPECT_EQ(Host::PoolUsage().Bytes - Before, 50u);
}

}  // namespace
