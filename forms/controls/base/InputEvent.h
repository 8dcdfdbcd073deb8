// The input of the text-mode controls, and the reader that produces it.
#pragma once

#include "engine/input/Actions.h"
#include "engine/post/handshake/PostKeys.h"

struct ORV_INPUT_EVENT {
  enum class KIND { None, Key, Tick, Mouse };

  bool IsKey() const { return Kind == KIND::Key; }
  bool IsTick() const { return Kind == KIND::Tick; }
  bool IsMouse() const { return Kind == KIND::Mouse; }

  // What the key or the click stands for.
  ORV_ACTION Action() const;

  void ClearAction() { *this = {}; }

  KIND Kind = KIND::None;
  EXTENDED_KEY_DATA Key = {};
  UINT32 Ticks = 0;  // of 100 ms, since the last tick event
  POINTER_EVENT Mouse = {};
};

// Has the keyboard while it exists. Each dialog makes its own, so dialogs may nest.
class ActionReader : public ORV_INPUT_EVENT {
 public:
  ActionReader();

  // Gives an event that was not cleared again, else the ticks that passed, else a key. False after 50 ms without one.
  bool GetAction();

  bool GetNextAction() {
    ClearAction();
    return GetAction();
  }

 private:
  PostKeyPause Pause;
  UINT32 PendingTicks = 0;
  ScopedEvent TickTimer;
};
