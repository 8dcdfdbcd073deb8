/*
 * Blurs a picture in place, first along the rows and then along the columns of that result, which
 * together average a square. Both passes share one scratch line as long as the picture's longer
 * side.
 */
#include "gui/core/render/BoxBlur.h"

namespace {

constexpr INT32 RADIUS = 10;
constexpr UINT32 TAPS = 2 * RADIUS + 1;

// Blurs Count pixels that lie Stride apart, with running sums. Copy is working room for Count pixels.
void BlurLine(Pixel* Line, INT32 Count, INTN Stride, Pixel* Copy) {
  for (INT32 Index = 0; Index < Count; ++Index) Copy[Index] = Line[Index * Stride];

  UINT32 Red = 0, Green = 0, Blue = 0;
  const auto Weigh = [&](INT32 Index, INT32 Weight) {
    const Pixel Sample = Copy[std::clamp(Index, 0, Count - 1)];
    Red += Weight * RedOf(Sample);
    Green += Weight * GreenOf(Sample);
    Blue += Weight * BlueOf(Sample);
  };
  // Loads the window of pixel 0 except its last tap, index 10, which the loop adds before it
  // divides. Taking off Index - 10 afterwards leaves 20 taps for the next pixel.
  for (INT32 Index = -RADIUS; Index < RADIUS; ++Index) Weigh(Index, 1);
  for (INT32 Index = 0; Index < Count; ++Index) {
    Weigh(Index + RADIUS, 1);
    Line[Index * Stride] = MakeArgb(ALPHA_OPAQUE, Red / TAPS, Green / TAPS, Blue / TAPS);
    Weigh(Index - RADIUS, -1);
  }
}

}  // namespace

void BoxBlur(Bitmap& Picture) {
  if (!Picture) return;
  const PoolPtr<Pixel> Copy = AllocArray<Pixel>(std::max(Picture.Width(), Picture.Height()));
  if (!Copy) return;
  for (INT32 Y = 0; Y < Picture.Height(); ++Y) BlurLine(Picture.Row(Y), Picture.Width(), 1, Copy.Get());
  for (INT32 X = 0; X < Picture.Width(); ++X)
    BlurLine(Picture.Row(0) + X, Picture.Height(), Picture.Width(), Copy.Get());
}
