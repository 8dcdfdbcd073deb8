// Timed transitions, and the scheduler that advances them once per pass of the loop.
#pragma once

#include <optional>

#include "gui/core/base/Weak.h"
#include "platform/uefi/Base.h"

class CAnimationListener {
 public:
  virtual void OnAnimationStart() {}
  // Progress is eased and runs from 0 to 1. The last step of a run comes before its end.
  virtual void OnAnimationStep(double /*Progress*/) {}
  virtual void OnAnimationEnd() {}
  // Asked while the animation runs. A transition that puts other views under the pointer answers true while it can be
  // seen, and pointer input then waits for its end.
  virtual bool HoldsPointer() const { return false; }

 protected:
  ~CAnimationListener() = default;
};

using EasingFunction = double (*)(double Progress);
constexpr double EaseLinear(double Progress) { return Progress; }
constexpr double EaseOut(double Progress) { return Progress * (2 - Progress); }
constexpr double EaseInCubic(double Progress) { return Progress * Progress * Progress; }

// A member of its owner, with which it stops:  CAnimation PageAnimation{*this, 400};
class CAnimation : public WeakTarget {
 public:
  CAnimation(CAnimationListener& Target, UINT32 Milliseconds) : DurationMs(Milliseconds), Listener(Target) {}

  // Starts, or starts again from the beginning.
  void Start();
  // The listener gets no last step and no end.
  void Stop();
  // Goes on from where Stop left it.
  void Resume();
  bool IsRunning() const { return Node.IsLinked(); }

  UINT32 DurationMs;
  UINT32 DelayMs = 0;     // the animation rests at its beginning for this long
  bool Repeat = false;    // starts again after each run
  bool PingPong = false;  // turns round after each run
  bool Reverse = false;
  EasingFunction Easing = EaseInCubic;

 private:
  friend class CAnimationScheduler;
  void Advance(UINT64 Now);

  CAnimationListener& Listener;
  ListNode<CAnimation> Node{this};
  UINT64 StartMs = 0;
  std::optional<UINT64> PauseMs;
};

class CAnimationScheduler {
 public:
  static CAnimationScheduler& Instance();

  // The loops call it; so may a screen that wants the animations advanced at once.
  void Tick();
  // Whether a running animation holds the pointer back.
  bool HoldsPointer();
  // Brings those that do to their end at once: what they bring in stands where it will stay.
  void FinishPointerHolders();

 private:
  friend class CAnimation;

  List<CAnimation> Running;
};
