#include "gui/core/time/Timer.h"

#include "gui/core/time/Clock.h"

void CTimer::Start(UINT32 Ticks) {
  ReloadTicks = Countdown = Ticks;
  if (Ticks == 0) return Stop();
  if (!IsActive()) CTimerManager::Instance().Timers.Append(Node);
}

// A callback may open a dialog, whose loop ticks the timers too; this one then rests until its callback returns.
void CTimer::Tick() {
  if (Countdown == 0 || --Countdown > 0) return;
  const Weak<CTimer> Alive = this;
  OnTimer();
  if (Alive) Countdown = ReloadTicks;
}

CTimerManager& CTimerManager::Instance() {
  static CTimerManager Manager;
  return Manager;
}

void CTimerManager::Pump() {
  const UINT64 Now = NowMs();
  while (Now >= LastTickMs + TIMER_TICK_MS) {
    LastTickMs += TIMER_TICK_MS;
    Timers.ForEach([](CTimer& Timer) { Timer.Tick(); });
  }
}

void CTimerManager::Restart() { LastTickMs = NowMs(); }
