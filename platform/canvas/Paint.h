// How shapes, glyphs and bitmaps are put on a canvas.
#pragma once

#include "platform/canvas/Color.h"
#include "platform/canvas/Geometry.h"

enum class BlurStyle : UINT8 {
  Normal,  // the whole shape, with soft edges
  Outer,   // only the haze outside the shape
};

// From the paint's colour at Center to RimColor at Radius and beyond. A radius of 0 or less means no gradient.
struct RadialGradient {
  PointF Center = {};
  float Radius = 0;
  Argb RimColor = 0;
};

struct Paint {
  Argb Color = OPAQUE_BLACK;
  float StrokeWidth = 0;  // of lines and outlines; 0 is a hairline through the pixels that the coordinates name
  INT32 BlurRadius = 0;   // how far the edges spread, in pixels; 0 or less is sharp
  BlurStyle Blur = BlurStyle::Normal;
  RadialGradient Gradient = {};
};

struct BitmapPaint {
  UINT8 Alpha = ALPHA_OPAQUE;
  const ColorMatrixValues* ColorMatrix = nullptr;
};
