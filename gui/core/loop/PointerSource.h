// Where the loops get the pointer from, and how a tracker follows it.
#pragma once

#include "gui/core/base/List.h"
#include "gui/core/base/Point.h"

struct PointerState {
  Point Position;
  bool Primary = false, Secondary = false, Third = false;
  bool WheelUp = false, WheelDown = false;
};

class CPointerSource {
 public:
  // EFI_NOT_READY when nothing has changed since the last answer.
  virtual EFI_STATUS GetState(PointerState& State) = 0;
  // Once per pass of the main loop.
  virtual void Service() = 0;

 protected:
  ~CPointerSource() = default;
};

// Told of every move while it is hooked.
class CPointerHook {
 public:
  virtual void Move(Point Where) = 0;
  bool IsActive() const { return Node.IsLinked(); }

 protected:
  ~CPointerHook() = default;
  void Hook();
  void Unhook() { Node.Unlink(); }

 private:
  friend class CApplication;

  ListNode<CPointerHook> Node{this};
};
