#include "gui/image/ImageDecoder.h"

#include "platform/canvas/codecs/Decoders.h"

namespace {

constexpr UINT64 LONGEST_SIGNATURE = 8;

constexpr struct {
  bool (*Recognizes)(ByteView Start);
  ImageDecoder Decode;
} DECODERS[] = {{IsJpeg, JpegDecodeRgb}, {IsPng, DecodePng}};

}  // namespace

ImageDecoder ImageDecoderFactory(FileStream& Stream) {
  UINT8 Start[LONGEST_SIGNATURE];
  const UINTN Length = Stream.Read({Start, std::min(LONGEST_SIGNATURE, Stream.Size())});
  Stream.Rewind();
  for (const auto& Decoder : DECODERS) {
    if (Decoder.Recognizes({Start, Length})) return Decoder.Decode;
  }
  return DecodeBmp;
}

Bitmap DecodeImage(FileStream Stream) {
  const ImageDecoder Decode = ImageDecoderFactory(Stream);
  ByteBuffer Storage;
  return Decode(Stream.Contents(Storage));
}
