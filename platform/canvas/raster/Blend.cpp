// Four pixels go through SSE2 at a time, using only masks, shifts, adds and multiplies: an emulator translates those
// directly, while it calls a helper for each shuffle or unpack. A quad and a single pixel give the same result, so a
// picture does not depend on where a run happens to start.
#include "platform/canvas/raster/Blend.h"

namespace {

using Quad [[gnu::vector_size(16)]] = UINT32;
using QuadWords [[gnu::vector_size(16)]] = UINT16;
constexpr INT32 QUAD = 4;

constexpr UINT32 EVEN_CHANNELS = 0x00FF00FF;
constexpr UINT64 PAIR_ALPHAS = 0xFF000000'FF000000;
constexpr UINT32 FULL_WEIGHT = 256;

template <class T>
[[gnu::always_inline]] inline T Load(const Pixel* From) {
  T Value;
  __builtin_memcpy(&Value, From, sizeof(T));
  return Value;
}

[[gnu::always_inline]] inline void Store(Pixel* To, Quad Value) { __builtin_memcpy(To, &Value, sizeof(Value)); }

// Stretches 0..255 to 0..256, so that a shift by 8 can divide and full alpha changes nothing: 127
// stays 127, 128 becomes 129 and 255 becomes 256.
constexpr UINT32 WeightOf(UINT8 Alpha) { return Alpha + (Alpha >> 7); }

// Two channels at a time, each with eight free bits above it for the product, at most 255 x 256.
// The odd pair is shifted down first, which leaves the high bytes of its products already in
// place.
[[gnu::always_inline]] inline Pixel Weighted(Pixel Value, UINT32 Weight) {
  return ((Value & EVEN_CHANNELS) * Weight >> 8 & EVEN_CHANNELS) |
         ((Value >> 8 & EVEN_CHANNELS) * Weight & ~EVEN_CHANNELS);
}

[[gnu::always_inline]] inline Quad Weighted(Quad Value, Quad Weight) {
  const auto Words = reinterpret_cast<QuadWords>(Value);
  // The weight goes into both halves of each pixel, since SSE2 multiplies sixteen-bit words.
  const auto Weights = reinterpret_cast<QuadWords>(Weight | Weight << 16);
  return reinterpret_cast<Quad>(((Words & 0xFF) * Weights >> 8) | ((Words >> 8) * Weights & 0xFF00));
}

// Source must be premultiplied: no channel then exceeds its alpha, and the sum cannot carry into
// the next channel. At alpha 128 a channel of 255 below gives 255 * 128 >> 8 = 127, and 128 + 127
// is 255.
template <class T>
[[gnu::always_inline]] inline T Over(T Source, T Below) {
  return Source + Weighted(Below, FULL_WEIGHT - (Source >> 24));
}

// Most of a surface is either blank or solid, and neither needs the pixels below.
template <bool Faded>
void BlendQuads(Pixel* Row, INT32 Count, const Pixel* Source, UINT32 Weight) {
  // Count must be a multiple of QUAD, or Source would step over End.
  for (const Pixel* End = Source + Count; Source != End; Source += QUAD, Row += QUAD) {
    const auto First = Load<UINT64>(Source), Second = Load<UINT64>(Source + 2);
    if ((First | Second) == 0) continue;
    if constexpr (Faded) {
      Store(Row, Over(Weighted(Load<Quad>(Source), Quad{} + Weight), Load<Quad>(Row)));
    } else if ((First & Second & PAIR_ALPHAS) == PAIR_ALPHAS) {
      // The same as Over would give: at alpha 255 the weight below is 1, and 255 >> 8 is 0.
      Store(Row, Load<Quad>(Source));
    } else {
      Store(Row, Over(Load<Quad>(Source), Load<Quad>(Row)));
    }
  }
}

}  // namespace

void FillRow(Pixel* Row, INT32 Count, Pixel Color) {
  const Quad Colors = Quad{} + Color;
  INT32 X = 0;
#pragma GCC unroll 4
  for (; X <= Count - QUAD; X += QUAD) Store(Row + X, Colors);
  for (; X < Count; ++X) Row[X] = Color;
}

void CopyRow(Pixel* Row, INT32 Count, const Pixel* Source) { __builtin_memcpy(Row, Source, Count * sizeof(Pixel)); }

void BlendColor(Pixel* Row, INT32 Count, Pixel Color, UINT8 Alpha) {
  // Fading the colour once serves the whole row; only an opaque colour at full alpha can still be
  // opaque here.
  Color = Weighted(Color, WeightOf(Alpha));
  if (Color == 0) return;
  if (AlphaOf(Color) == ALPHA_OPAQUE) return FillRow(Row, Count, Color);
  const Quad Colors = Quad{} + Color;
  INT32 X = 0;
  for (; X <= Count - QUAD; X += QUAD) Store(Row + X, Over(Colors, Load<Quad>(Row + X)));
  for (; X < Count; ++X) Row[X] = Over(Color, Row[X]);
}

void BlendPixels(Pixel* Row, INT32 Count, const Pixel* Source, UINT8 Alpha) {
  const UINT32 Weight = WeightOf(Alpha);
  const INT32 Whole = Count - Count % QUAD;
  if (Alpha == ALPHA_OPAQUE) {
    BlendQuads<false>(Row, Whole, Source, Weight);
  } else {
    BlendQuads<true>(Row, Whole, Source, Weight);
  }
  for (INT32 X = Whole; X < Count; ++X) Row[X] = Over(Weighted(Source[X], Weight), Row[X]);
}

void BlendColorThrough(Pixel* Row, INT32 Count, Pixel Color, const UINT8* Coverage) {
  for (INT32 X = 0; X < Count; ++X) {
    // Skipping changes no result: weight 0 makes the source 0, and Over then keeps the row's
    // pixel.
    if (Coverage[X] != 0) Row[X] = Over(Weighted(Color, WeightOf(Coverage[X])), Row[X]);
  }
}

void BlendPixelsThrough(Pixel* Row, INT32 Count, const Pixel* Source, const UINT8* Coverage) {
  for (INT32 X = 0; X < Count; ++X) {
    if (Coverage[X] != 0) Row[X] = Over(Weighted(Source[X], WeightOf(Coverage[X])), Row[X]);
  }
}
