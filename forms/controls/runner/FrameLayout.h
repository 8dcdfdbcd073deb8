// How a text-mode page divides the screen.
#pragma once

#include <array>

#include "forms/controls/base/Control.h"

struct FRAME_INFO {
  FRAME_TYPE FrameType;
  UINT8 Width, Height, Top, Left;
  UINT8 Foreground, Background;
};

constexpr UINTN FRAME_COUNT = 6;

// One frame of each type, in drawing order.
using FRAME_LAYOUT = std::array<FRAME_INFO, FRAME_COUNT>;
extern const FRAME_LAYOUT* gFrameLayout;

// Selects the console's text mode and the layout that goes with it.
void SetBootMenuFrameLayout();
