// The blur behind a view.
#pragma once

#include "platform/canvas/Bitmap.h"

// Averages 21 x 21 pixels, repeating those at the edges, and leaves every pixel opaque. Does nothing without memory.
void BoxBlur(Bitmap& Picture);
