// Somebody who strikes keys and moves the pointer at random. The same seed does the same again.
#pragma once

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "gui/core/base/Point.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"

namespace Host {

class Dice {
 public:
  explicit Dice(UINT64 Seed) : Engine(Seed) {}

  UINT32 Below(UINT64 Count) { return Engine() % Count; }
  bool OneIn(UINT32 Count) { return Below(Count) == 0; }
  template <class Range>
  const auto& OneOf(const Range& Choices) {
    return std::data(Choices)[Below(std::size(Choices))];
  }

 private:
  std::mt19937_64 Engine;
};

class RandomUser {
 public:
  explicit RandomUser(UINT64 Seed, bool Narrates = false) : Chance(Seed), Narrates(Narrates) {}

  // A few keys, a click or a drag. Clicks prefer what was clicked least, and so get everywhere.
  void Act();
  // Gets from POST, or from a boot that returned, into setup. False when the machine does not let it.
  bool EnterSetup();
  // False when no run of keys ends the setup.
  bool LeaveByKeys();

  // Keys and pointer reports so far.
  UINT64 Events = 0;
  // Called after each of them that reached the setup, once its pause is over.
  std::function<void()> AfterEvent;

 private:
  void Strike(Key Stroke);
  void StrikeAnyKey();
  void StrikeHotKey();
  void ChooseRow();
  void TypeWord();
  void FillPasswordDialog();
  void FillClockDialog();
  void Move(Point Where);
  void SetButtons(UINT8 Buttons);
  void ClickAt(Point Where, UINT8 Buttons);
  void ClickRareTarget();
  void ClickIntoSlide();
  void ClickAnywhere();
  void DragTarget();
  void TurnWheel();
  void Hover();
  void EndEvent();
  Point AnyPoint();
  Point PickTarget();

  Dice Chance;
  const bool Narrates;
  // By page, form and place.
  std::map<std::tuple<const void*, UINTN, INT32, INT32>, UINT32> Clicks;
};

}  // namespace Host
