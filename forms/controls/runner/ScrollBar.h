// The scroll bar in the column to the right of a frame.
#pragma once

#include "forms/controls/runner/FrameLayout.h"

// In rows.
struct SCROLL_STATE {
  UINTN Total;
  UINTN BeforeFirst;  // of the controls above the first visible one
  UINTN BeforeLast;   // and above the last
  bool ShowsEnd;
};

// For content that does not fit the frame.
void DrawScrollBar(const FRAME_INFO& Frame, const SCROLL_STATE& State);
void EraseScrollBar(const FRAME_INFO& Frame);
