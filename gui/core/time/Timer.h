// Periodic timers on a grid of 100 ms, run by the main and modal loops.
#pragma once

#include "gui/core/base/Callback.h"
#include "gui/core/base/Weak.h"
#include "platform/uefi/Base.h"

inline constexpr UINT32 TIMER_TICK_MS = 100;

using CTimerCallback = Callback<>;

// A member of its owner, with which it stops:  CTimer Refresh{[this] { ReadClock(); }};
// A widget timer is one whose callback calls the view's OnTimer.
class CTimer : public WeakTarget {
 public:
  explicit CTimer(CTimerCallback Expired) : OnTimer(Expired) {}

  // Fires every Ticks x 100 ms from now on. 0 stops it.
  void Start(UINT32 Ticks);
  void Stop() { Node.Unlink(); }
  bool IsActive() const { return Node.IsLinked(); }

 private:
  friend class CTimerManager;
  void Tick();

  CTimerCallback OnTimer;
  ListNode<CTimer> Node{this};
  UINT32 ReloadTicks = 0;
  UINT32 Countdown = 0;  // 0 while the callback runs
};

class CTimerManager {
 public:
  static CTimerManager& Instance();

  // Ticks once for every period that has passed, so the grid keeps its phase.
  void Pump();
  // Forgets the time that has passed.
  void Restart();

 private:
  friend class CTimer;

  List<CTimer> Timers;
  UINT64 LastTickMs = 0;
};
