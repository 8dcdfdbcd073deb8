// The inner loops of the kit: runs of premultiplied pixels blended over a row.
#pragma once

#include "platform/canvas/Color.h"

void FillRow(Pixel* Row, INT32 Count, Pixel Color);
void CopyRow(Pixel* Row, INT32 Count, const Pixel* Source);

void BlendColor(Pixel* Row, INT32 Count, Pixel Color, UINT8 Alpha);
void BlendPixels(Pixel* Row, INT32 Count, const Pixel* Source, UINT8 Alpha);

// The same with an alpha for each pixel.
void BlendColorThrough(Pixel* Row, INT32 Count, Pixel Color, const UINT8* Coverage);
void BlendPixelsThrough(Pixel* Row, INT32 Count, const Pixel* Source, const UINT8* Coverage);

constexpr UINT8 MultiplyAlpha(UINT8 A, UINT8 B) { return static_cast<UINT8>(A * (B + 1) >> 8); }
