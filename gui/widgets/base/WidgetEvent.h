// What a widget reports to whoever it is bound to.
#pragma once

#include <optional>

#include "engine/input/Actions.h"
#include "gui/core/base/Callback.h"
#include "gui/widgets/base/TypedValue.h"

// A key that a widget hands on has its action for a code: EventOfKey.
enum WIDGET_EVENT : UINT32 {
  WIDGET_EVENT_ACTIVATED = ORV_ACTION_SELECT,  // also: a new value was chosen
  WIDGET_EVENT_CANCELLED = ORV_ACTION_ABORT,
  WIDGET_EVENT_TIMER = 23,
  WIDGET_EVENT_FOCUS_GAINED = 26,
  WIDGET_EVENT_FOCUS_LOST,
  WIDGET_EVENT_POINTER_ENTER,
  WIDGET_EVENT_POINTER_LEAVE,
  WIDGET_EVENT_FOCUS_ITEM,    // a page tells which of its items has the focus
  WIDGET_EVENT_EDIT_STARTED,  // a key is about to change an edit box
  WIDGET_EVENT_LABEL_CLICKED,
  WIDGET_EVENT_ROW_ENTERED,  // a child of an item row has gained the focus
  WIDGET_EVENT_ROW_LEFT,
};

constexpr WIDGET_EVENT EventOfKey(ORV_ACTION Action) { return static_cast<WIDGET_EVENT>(Action); }

// The Number of a timer event by which an open editor holds the periodic refresh back.
enum REFRESH_REQUEST : UINT32 { REFRESH_PAUSE = 3001, REFRESH_RESUME = 3002 };

// Report({.Code = WIDGET_EVENT_ACTIVATED, .Number = Row});
struct WidgetEvent {
  WIDGET_EVENT Code;
  std::optional<UINT64> Number = {};  // a row, a number, a check state, or the sender's own argument
  TypedValue Value = {};              // a text, a time or a list of ids; a copy, so the callback may call SetValue
  void* FocusedItem = nullptr;        // the engine handle of WIDGET_EVENT_FOCUS_ITEM
  CHAR16* Character = nullptr;        // typed into a password; the callback may replace it
  bool Handled = false;               // the callback's answer to a key
};

// It may rebuild the page, and so destroy the sender. The sender's memory stays valid, and it reports nothing more.
using EngineCallbackFunction = void (*)(void* EngineHandle, WidgetEvent& Event);

// What a row runs when it is activated:  Row->SetClickHandler([this](UINT32 Index) { Choose(Index); }, Index);
using CClickHandler = Callback<UINT32>;
