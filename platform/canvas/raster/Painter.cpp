/*
 * Blends one colour or a shader's pixels onto Target a row at a time. PaintRect and PaintCoverage
 * cut their area to Clip first, while PaintRun relies on its caller for that. Simple cases go
 * straight to a colour blend, and the rest through PaintRow. Alpha is multiplied in once on either
 * path: by PaintRun before it calls PaintRow, or by PaintRow for each value of a coverage array.
 */
#include "platform/canvas/raster/Painter.h"

#include "platform/canvas/raster/Blend.h"

namespace {

constexpr INT32 CHUNK = 256;

// The general case: any mixture of shader, clip shape and coverage.
void PaintRow(const Painter& With, INT32 X, INT32 Y, INT32 Count, UINT8 Alpha, const UINT8* Coverage) {
  Pixel Shaded[CHUNK];
  UINT8 Combined[CHUNK];
  // Fixed pieces keep both buffers on the stack: 600 pixels are done as 256, 256 and 88.
  for (INT32 Done = 0; Done < Count; Done += CHUNK) {
    const INT32 Left = X + Done, Length = std::min(CHUNK, Count - Done);
    Pixel* Row = With.Target.Row(Y) + Left;
    if (With.Source) With.Source->Shade(Left, Y, {Shaded, Shaded + Length});
    if (With.Source && !With.ClipShape && !Coverage) {
      BlendPixels(Row, Length, Shaded, Alpha);
      continue;
    }
    // Clip already starts at Left but Coverage at X, so only Coverage is indexed with Done added.
    const UINT8* Clip = With.ClipShape ? With.ClipShape->At(Left, Y) : nullptr;
    for (INT32 Index = 0; Index < Length; ++Index) {
      const UINT8 Value = Coverage ? MultiplyAlpha(Coverage[Done + Index], Alpha) : Alpha;
      Combined[Index] = Clip ? MultiplyAlpha(Value, Clip[Index]) : Value;
    }
    if (With.Source) {
      BlendPixelsThrough(Row, Length, Shaded, Combined);
    } else {
      BlendColorThrough(Row, Length, With.Color, Combined);
    }
  }
}

}  // namespace

void Painter::PaintRun(INT32 X, INT32 Y, INT32 Count, UINT8 Coverage) const {
  Coverage = MultiplyAlpha(Coverage, Alpha);
  if (Source || ClipShape) return PaintRow(*this, X, Y, Count, Coverage, nullptr);
  BlendColor(Target.Row(Y) + X, Count, Color, Coverage);
}

void Painter::PaintRect(const Rect& Area) const {
  const Rect Shown = Area.Intersection(Clip);
  for (INT32 Y = Shown.Top; Y < Shown.Bottom; ++Y) PaintRun(Shown.Left, Y, Shown.Width(), ALPHA_OPAQUE);
}

void Painter::PaintCoverage(const Rect& Area, const UINT8* Coverage) const {
  const Rect Shown = Area.Intersection(Clip);
  const bool IsPlain = !Source && !ClipShape && Alpha == ALPHA_OPAQUE;
  for (INT32 Y = Shown.Top; Y < Shown.Bottom; ++Y) {
    // Coverage is laid out by Area, not by Shown. With Area at (10, 5), 20 wide, and Shown
    // starting at (12, 7), the first value is number 2 * 20 + 2 = 42.
    const UINT8* Values = Coverage + (Y - Area.Top) * Area.Width() + (Shown.Left - Area.Left);
    if (IsPlain) {
      BlendColorThrough(Target.Row(Y) + Shown.Left, Shown.Width(), Color, Values);
    } else {
      PaintRow(*this, Shown.Left, Y, Shown.Width(), Alpha, Values);
    }
  }
}
