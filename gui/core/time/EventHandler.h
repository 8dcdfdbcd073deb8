// Work that is put off to the end of the loop's pass, so that many changes cause one call.
#pragma once

#include "gui/core/base/Callback.h"
#include "gui/core/base/List.h"
#include "gui/core/base/Weak.h"
#include "platform/uefi/Base.h"

// A member of its owner, with which it ends:  CEventHandler Resized{[this] { UpdateBounds(); }};
// One handler may be subscribed to any number of views.
class CEventHandler : public WeakTarget {
 public:
  explicit CEventHandler(Callback<> Work);

  void MarkDirty();

 private:
  friend class CEventHandlerRegistry;

  Callback<> Invoke;
  ListNode<CEventHandler> Node{this};  // in the list of those marked
  UINT64 Age;                          // the later it was made, the higher
};

class CEventHandlerRegistry {
 public:
  static CEventHandlerRegistry& Instance();

  // Invokes the marked handlers, the newest first, and again those that they mark.
  void InvokeMarked();

 private:
  friend class CEventHandler;

  // Only the marked ones, the newest first: a pass costs what was marked, however many handlers there are.
  List<CEventHandler> Marked;
  UINT64 Made = 0;
};
