#include "platform/canvas/codecs/BltPicture.h"

namespace {

constexpr UINT64 PIXEL_LIMIT = 1 << 30;

}  // namespace

EFI_STATUS BltPicture::Provide(UINT32 Width, UINT32 Height) {
  const UINT64 Count = UINT64{Width} * Height;
  if (Count == 0 || Count >= PIXEL_LIMIT) return EFI_UNSUPPORTED;
  const UINTN Needed = Count * sizeof(*Blt);
  if (!Blt) {
    Allocated = AllocArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(Count);
    if (!Allocated) return EFI_OUT_OF_RESOURCES;
    Blt = Allocated.Get();
    BltSize = Needed;
  } else if (BltSize < Needed) {
    BltSize = Needed;
    return EFI_BUFFER_TOO_SMALL;
  }
  PixelWidth = Width;
  PixelHeight = Height;
  return EFI_SUCCESS;
}
