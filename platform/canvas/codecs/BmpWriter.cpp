#include "platform/canvas/codecs/BmpWriter.h"

#include <cstring>

#include "platform/canvas/codecs/BmpFormat.h"

namespace {

constexpr UINT16 BITS_PER_PIXEL = 24;

}  // namespace

UINTN BmpFileSize(UINT32 Width, UINT32 Height) {
  return sizeof(BMP_HEADER) + BmpRowSize(Width, BITS_PER_PIXEL) * Height;
}

void BltToBmp(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels, UINT32 Width, UINT32 Height, UINT8* File) {
  const UINTN RowSize = BmpRowSize(Width, BITS_PER_PIXEL);
  const BMP_HEADER Header = MakeBmpHeader(Width, Height, BITS_PER_PIXEL);
  memcpy(File, &Header, sizeof Header);

  for (UINTN RowsBelow = Height; RowsBelow-- > 0;) {
    UINT8* Out = File + sizeof Header + RowsBelow * RowSize;
    for (UINTN Column = 0; Column < Width; ++Column, ++Pixels) {
      *Out++ = Pixels->Blue;
      *Out++ = Pixels->Green;
      *Out++ = Pixels->Red;
    }
  }
}
