#include "gui/core/time/Animation.h"

#include "gui/core/time/Clock.h"

void CAnimation::Start() {
  StartMs = NowMs();
  PauseMs.reset();
  if (!IsRunning()) CAnimationScheduler::Instance().Running.Append(Node);
  Listener.OnAnimationStart();
}

void CAnimation::Stop() {
  if (IsRunning()) PauseMs = NowMs();
  Node.Unlink();
}

void CAnimation::Resume() {
  if (!PauseMs) return;
  StartMs += NowMs() - *PauseMs;
  PauseMs.reset();
  CAnimationScheduler::Instance().Running.Append(Node);
}

// What follows the run is settled before the listener hears of it, so that the listener may start or stop it.
void CAnimation::Advance(UINT64 Now) {
  const UINT64 Begin = StartMs + DelayMs;
  const bool Ended = Now >= Begin + DurationMs;
  double Progress = 1;
  if (!Ended) Progress = Now > Begin ? static_cast<double>(Now - Begin) / DurationMs : 0;
  if (Reverse) Progress = 1 - Progress;

  if (Ended) {
    StartMs = Now;
    if (PingPong) Reverse = !Reverse;
    if (!PingPong && !Repeat) Node.Unlink();
  }
  const Weak<CAnimation> Alive = this;
  Listener.OnAnimationStep(Easing(Progress));
  if (Ended && Alive) Listener.OnAnimationEnd();
}

CAnimationScheduler& CAnimationScheduler::Instance() {
  static CAnimationScheduler Scheduler;
  return Scheduler;
}

void CAnimationScheduler::Tick() {
  if (Running.Empty()) return;
  const UINT64 Now = NowMs();
  Running.ForEach([Now](CAnimation& Animation) { Animation.Advance(Now); });
}

bool CAnimationScheduler::HoldsPointer() {
  bool Holds = false;
  Running.ForEach([&Holds](const CAnimation& Animation) { Holds |= Animation.Listener.HoldsPointer(); });
  return Holds;
}

void CAnimationScheduler::FinishPointerHolders() {
  Running.ForEach([](CAnimation& Animation) {
    if (Animation.Listener.HoldsPointer())
      Animation.Advance(Animation.StartMs + Animation.DelayMs + Animation.DurationMs);
  });
}
