// Puts one colour, or the pixels of a shader, on a bitmap through a clip.
#pragma once

#include "platform/canvas/Bitmap.h"
#include "platform/canvas/raster/Mask.h"
#include "platform/canvas/raster/Shaders.h"

struct Painter {
  Bitmap& Target;
  Rect Clip;
  const Mask* ClipShape;  // null, or a mask whose bounds contain Clip
  Pixel Color = 0;
  const Shader* Source = nullptr;  // takes the place of Color
  UINT8 Alpha = ALPHA_OPAQUE;

  // The run must lie inside Clip.
  void PaintRun(INT32 X, INT32 Y, INT32 Count, UINT8 Coverage) const;
  void PaintRect(const Rect& Area) const;
  // Coverage holds a value for each pixel of Area.
  void PaintCoverage(const Rect& Area, const UINT8* Coverage) const;
};
