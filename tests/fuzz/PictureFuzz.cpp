// Any bytes as a picture file: through the decoder selection of the graphical setup, and as a boot logo.

#include "gui/image/ImageDecoder.h"
#include "platform/canvas/codecs/BltPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  const ByteView File{Data, Size};
  DecodeImage(FileStream{File});
  for (const auto ToBlt : {BmpToBlt, JpegToBlt}) {
    BltPicture Picture;
    ToBlt(File, Picture);
  }
  return 0;
}
