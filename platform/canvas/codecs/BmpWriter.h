// Writes screen pixels as a 24-bit BMP file.
#pragma once

#include "platform/uefi/GraphicsOutput.h"

UINTN BmpFileSize(UINT32 Width, UINT32 Height);

// Pixels has its top row first. File must hold BmpFileSize zeroed bytes.
void BltToBmp(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels, UINT32 Width, UINT32 Height, UINT8* File);
