// Turns picture files into bitmaps. Each decoder answers an empty bitmap for a file it cannot decode.
#pragma once

#include <span>

#include "platform/canvas/Bitmap.h"

bool IsPng(std::span<const UINT8> File);
Bitmap DecodePng(std::span<const UINT8> File);

// Takes what BmpToBlt takes.
Bitmap DecodeBmp(std::span<const UINT8> File);

bool IsJpeg(std::span<const UINT8> File);
// Takes what JpegToBlt takes, provided that it is a JFIF file without restart intervals.
Bitmap JpegDecodeRgb(std::span<const UINT8> File);
