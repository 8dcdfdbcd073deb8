// What views and widgets tell one another.
#pragma once

#include "platform/uefi/Base.h"

class CView;

// X and Y are relative to the view that first got the event; bubbling leaves them as they are.
struct PointerEvent {
  INT32 X = 0, Y = 0;
  CView* Target = nullptr;  // the view under the pointer; null when it is off the pages
};

// Passed from a widget to those around it.
enum WIDGET_NOTIFY : UINT32 {
  WIDGET_NOTIFY_RELAYOUT,  // a child's size or place in the drawing order changed
  WIDGET_NOTIFY_KEY_LEFT,  // keys that the focused widget had no use for
  WIDGET_NOTIFY_KEY_RIGHT,
  WIDGET_NOTIFY_KEY_UP,
  WIDGET_NOTIFY_KEY_DOWN,
  WIDGET_NOTIFY_KEY_NEXT,
  WIDGET_NOTIFY_KEY_PAGE_UP,
  WIDGET_NOTIFY_KEY_PAGE_DOWN,
  WIDGET_NOTIFY_KEY_HOME,
  WIDGET_NOTIFY_KEY_END,
  WIDGET_NOTIFY_REVEAL_FOCUS,  // scroll gFocusedView into sight
  WIDGET_NOTIFY_COLLAPSE,
  WIDGET_NOTIFY_EXPAND,
  WIDGET_NOTIFY_FOCUS_GAINED,
  WIDGET_NOTIFY_FOCUS_LOST,
  WIDGET_NOTIFY_POINTER_ENTER,
  WIDGET_NOTIFY_POINTER_LEAVE,
  WIDGET_NOTIFY_POPUP_CLOSED,
};

// A subscriber is told of every event that shares a bit with its mask. The last two overlap the others on purpose:
// dragging and the scroll thumb rely on it.
enum VIEW_EVENT : UINT32 {
  VIEW_EVENT_X = 1,
  VIEW_EVENT_Y = 2,
  VIEW_EVENT_WIDTH = 4,
  VIEW_EVENT_HEIGHT = 8,
  VIEW_EVENT_REPAINT = 16,
  VIEW_EVENT_BROUGHT_TO_FRONT = VIEW_EVENT_REPAINT | VIEW_EVENT_X,
  VIEW_EVENT_RELAID_OUT = VIEW_EVENT_REPAINT | VIEW_EVENT_Y,
};
