// The layout of a BMP file.
#pragma once

#include "platform/uefi/Base.h"

inline constexpr UINT16 BMP_SIGNATURE = 'B' | 'M' << 8;
inline constexpr UINT32 BMP_UNCOMPRESSED = 0;

// The file header and the information header. The colour map and the rows, bottom row first, follow.
struct [[gnu::packed]] BMP_HEADER {
  UINT16 Signature;
  UINT32 FileSize;
  UINT32 Reserved;
  UINT32 ImageOffset;
  UINT32 HeaderSize;  // of the information header, which starts here
  UINT32 PixelWidth;
  UINT32 PixelHeight;
  UINT16 Planes;
  UINT16 BitPerPixel;
  UINT32 CompressionType;
  UINT32 ImageSize;
  UINT32 XPixelsPerMeter;
  UINT32 YPixelsPerMeter;
  UINT32 ColorsUsed;
  UINT32 ColorsImportant;
};
static_assert(sizeof(BMP_HEADER) == 54);

// Rows are padded to whole 32-bit words.
constexpr UINTN BmpRowSize(UINTN Width, UINTN BitPerPixel) { return (Width * BitPerPixel + 31) / 32 * sizeof(UINT32); }

// Of an uncompressed picture without a colour map.
constexpr BMP_HEADER MakeBmpHeader(UINT32 Width, UINT32 Height, UINT16 BitPerPixel) {
  const UINT32 ImageSize = BmpRowSize(Width, BitPerPixel) * Height, ImageOffset = sizeof(BMP_HEADER);
  return {.Signature = BMP_SIGNATURE,
          .FileSize = ImageOffset + ImageSize,
          .ImageOffset = ImageOffset,
          .HeaderSize = ImageOffset - offsetof(BMP_HEADER, HeaderSize),
          .PixelWidth = Width,
          .PixelHeight = Height,
          .Planes = 1,
          .BitPerPixel = BitPerPixel,
          .ImageSize = ImageSize};
}
