// Turns BMP and JPEG files into buffers that the Graphics Output Protocol can draw.
#pragma once

#include <span>

#include "platform/base/Pool.h"
#include "platform/uefi/GraphicsOutput.h"

// Rows of PixelWidth pixels without padding, top row first. Left as constructed, the decoder allocates the buffer and
// the picture frees it; a caller with a buffer of its own sets Blt and BltSize first.
struct BltPicture {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Blt = nullptr;
  UINTN BltSize = 0;  // in bytes; after EFI_BUFFER_TOO_SMALL, the size needed
  UINT32 PixelWidth = 0, PixelHeight = 0;
  PoolPtr<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Allocated = {};

  // For the decoders: makes sure that Blt holds a picture of this size.
  EFI_STATUS Provide(UINT32 Width, UINT32 Height);
};

// Both answer EFI_UNSUPPORTED for a file they cannot decode, EFI_OUT_OF_RESOURCES or EFI_BUFFER_TOO_SMALL.

// Uncompressed, bottom-up, 1, 4, 8, 24 or 32 bits per pixel.
EFI_STATUS BmpToBlt(std::span<const UINT8> File, BltPicture& Picture);

// Baseline, three components, 4:4:4 or 4:2:0.
EFI_STATUS JpegToBlt(std::span<const UINT8> File, BltPicture& Picture);
