/*
 * Keeps one coverage byte for each pixel of a rectangle, and intersects or blurs it. A blur is
 * made of up to three passes, each two calls of the box filter, which turns the picture on its
 * side and back. Values keeps the unblurred shape until the end, which the outer style and a
 * failed allocation both rely on.
 */
#include "platform/canvas/raster/Mask.h"

#include "platform/canvas/raster/Blend.h"

namespace {

// Three box filters in a row are close to a Gaussian.
constexpr INT32 BOX_PASSES = 3;
constexpr UINT32 RECIPROCAL_BITS = 16;

// Filters each row with a running sum and writes it as a column, so that a second call does the other direction.
void BoxFilterTransposing(const UINT8* From, UINT8* To, INT32 Width, INT32 Height, INT32 Radius) {
  const UINT32 Taps = 2 * Radius + 1;
  // Rounded up, so that a full window still gives 255: five taps make 13108, and 1275 * 13108 >>
  // 16 is 255.
  const UINT32 Reciprocal = ((1 << RECIPROCAL_BITS) + Taps - 1) / Taps;
  for (INT32 Y = 0; Y < Height; ++Y, From += Width) {
    UINT32 Sum = 0;
    for (INT32 X = 0; X < std::min(Radius, Width); ++X) Sum += From[X];
    UINT8* Out = To + Y;
    for (INT32 X = 0; X < Width; ++X) {
      if (X + Radius < Width) Sum += From[X + Radius];
      Out[X * Height] = std::min<UINT32>(Sum * Reciprocal >> RECIPROCAL_BITS, ALPHA_OPAQUE);
      if (X >= Radius) Sum -= From[X - Radius];
    }
  }
}

}  // namespace

Mask::Mask(const Rect& Area) : Extent(Area) {
  if (!Area.Empty()) Values = AllocArray<UINT8>(Size());
}

void Mask::Intersect(const Mask& Other) {
  for (INT32 Y = Extent.Top; Y < Extent.Bottom; ++Y) {
    UINT8* Own = At(Extent.Left, Y);
    const UINT8* Theirs = Other.At(Extent.Left, Y);
    for (INT32 X = 0; X < Extent.Width(); ++X) Own[X] = MultiplyAlpha(Own[X], Theirs[X]);
  }
}

bool Mask::Blur(INT32 Radius, BlurStyle Style) {
  auto Transposed = AllocArray<UINT8>(Size()), Blurred = AllocArray<UINT8>(Size());
  if (!Transposed || !Blurred) return false;
  for (INT32 Pass = 0; Pass < std::min(BOX_PASSES, Radius); ++Pass) {
    // The shares add up to Radius: 8 is split into 3, 3 and 2.
    const INT32 Share = (Radius + BOX_PASSES - 1 - Pass) / BOX_PASSES;
    BoxFilterTransposing((Pass == 0 ? Values : Blurred).Get(), Transposed.Get(), Extent.Width(), Extent.Height(),
                         Share);
    BoxFilterTransposing(Transposed.Get(), Blurred.Get(), Extent.Height(), Extent.Width(), Share);
  }
  if (Style == BlurStyle::Outer) {
    for (UINTN Index = 0, Count = Size(); Index < Count; ++Index) {
      // Fully covered pixels drop to zero and uncovered ones keep their blur.
      Blurred[Index] = MultiplyAlpha(Blurred[Index], ALPHA_OPAQUE - Values[Index]);
    }
  }
  Values = std::move(Blurred);
  return true;
}
