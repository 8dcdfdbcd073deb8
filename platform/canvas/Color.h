// Colours as callers write them and pixels as bitmaps store them.
#pragma once

#include <array>

#include "platform/uefi/Base.h"

// 0xAARRGGBB; the colour channels do not depend on the alpha.
using Argb = UINT32;

// 0xAARRGGBB with the colour channels already multiplied by the alpha. An opaque one is a BLT pixel.
using Pixel = UINT32;

// Four rows, giving red, green, blue and alpha, of five columns: weights of red, green, blue and alpha, and an offset
// in the range of a channel (0 to 255).
using ColorMatrixValues = std::array<float, 20>;

inline constexpr UINT8 ALPHA_OPAQUE = 255;
inline constexpr Argb OPAQUE_BLACK = 0xFF000000;

constexpr UINT8 AlphaOf(Argb Color) { return static_cast<UINT8>(Color >> 24); }
constexpr UINT8 RedOf(Argb Color) { return static_cast<UINT8>(Color >> 16); }
constexpr UINT8 GreenOf(Argb Color) { return static_cast<UINT8>(Color >> 8); }
constexpr UINT8 BlueOf(Argb Color) { return static_cast<UINT8>(Color); }

constexpr Argb MakeArgb(UINT32 Alpha, UINT32 Red, UINT32 Green, UINT32 Blue) {
  return Alpha << 24 | Red << 16 | Green << 8 | Blue;
}

constexpr Argb WithAlpha(Argb Color, UINT8 Alpha) { return (Color & ~OPAQUE_BLACK) | UINT32{Alpha} << 24; }

constexpr Pixel Premultiply(Argb Color) {
  const auto Scaled = [Color](UINT32 Channel) { return (Channel * AlphaOf(Color) + ALPHA_OPAQUE / 2) / ALPHA_OPAQUE; };
  return MakeArgb(AlphaOf(Color), Scaled(RedOf(Color)), Scaled(GreenOf(Color)), Scaled(BlueOf(Color)));
}
