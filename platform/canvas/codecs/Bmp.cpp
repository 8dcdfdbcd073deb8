// Uncompressed BMP files.
#include <optional>

#include "platform/base/ByteReader.h"
#include "platform/canvas/codecs/BltPicture.h"
#include "platform/canvas/codecs/BmpFormat.h"
#include "platform/canvas/codecs/Decoders.h"

namespace {

constexpr UINT32 BITS_PER_BYTE = 8;
constexpr UINTN COLOR_MAP_ENTRY_SIZE = 4;

// A file whose rows and colours all lie inside it.
class BmpFile {
 public:
  static std::optional<BmpFile> Parse(ByteView File);

  // Calls Put(index, blue-green-red bytes) for each pixel, numbered from the top left.
  template <class Sink>
  void Decode(Sink Put) const {
    for (UINTN Y = 0; Y < Height; ++Y) {
      const UINT8* Row = &Rows[(Height - 1 - Y) * RowSize];
      for (UINTN X = 0; X < Width; ++X) {
        Put(Y * Width + X,
            IsMapped() ? &ColorMap[MapIndex(Row, X) * COLOR_MAP_ENTRY_SIZE] : Row + X * (Bits / BITS_PER_BYTE));
      }
    }
  }

  UINT32 Width, Height;

 private:
  bool IsMapped() const { return Bits <= BITS_PER_BYTE; }
  UINTN MapIndex(const UINT8* Row, UINTN X) const {
    return Row[X * Bits / BITS_PER_BYTE] >> (BITS_PER_BYTE - Bits - X * Bits % BITS_PER_BYTE) & ((1 << Bits) - 1);
  }
  bool HasEveryColor() const;

  UINT32 Bits;
  UINTN RowSize;
  ByteView Rows, ColorMap;
};

std::optional<BmpFile> BmpFile::Parse(ByteView File) {
  ByteReader Reader{File};
  const auto Header = Reader.Read<BMP_HEADER>();
  const UINT32 Bits = Header.BitPerPixel;
  if (Header.Signature != BMP_SIGNATURE || Header.CompressionType != BMP_UNCOMPRESSED) return std::nullopt;
  if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 24 && Bits != 32) return std::nullopt;
  if (Header.PixelWidth == 0 || Header.PixelHeight == 0) return std::nullopt;

  BmpFile Bmp;
  Bmp.Width = Header.PixelWidth;
  Bmp.Height = Header.PixelHeight;
  Bmp.Bits = Bits;
  Bmp.RowSize = BmpRowSize(Bmp.Width, Bits);
  if (Bmp.IsMapped()) {
    // Later versions of the information header are longer, and the colour map follows them.
    Reader.Seek(std::max(sizeof(Header), offsetof(BMP_HEADER, HeaderSize) + Header.HeaderSize));
    Bmp.ColorMap = Reader.Rest();
  }
  Reader.Seek(Header.ImageOffset);
  if (Reader.Remaining() / Bmp.RowSize < Bmp.Height) return std::nullopt;
  Bmp.Rows = Reader.Rest();
  return Bmp.HasEveryColor() ? std::optional{Bmp} : std::nullopt;
}

// A colour map may be cut short after the last entry in use.
bool BmpFile::HasEveryColor() const {
  const UINTN Entries = ColorMap.size() / COLOR_MAP_ENTRY_SIZE;
  if (!IsMapped() || Entries >> Bits != 0) return true;
  for (UINTN Y = 0; Y < Height; ++Y) {
    for (UINTN X = 0; X < Width; ++X) {
      if (MapIndex(&Rows[Y * RowSize], X) >= Entries) return false;
    }
  }
  return true;
}

}  // namespace

EFI_STATUS BmpToBlt(ByteView File, BltPicture& Picture) {
  const auto Bmp = BmpFile::Parse(File);
  if (!Bmp) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(Picture.Provide(Bmp->Width, Bmp->Height));
  Bmp->Decode([Blt = Picture.Blt](UINTN Index, const UINT8* Color) {
    memcpy(&Blt[Index], Color, offsetof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL, Reserved));
  });
  return EFI_SUCCESS;
}

Bitmap DecodeBmp(ByteView File) {
  const auto Bmp = BmpFile::Parse(File);
  Bitmap Picture = Bmp ? Bitmap::Create(Bmp->Width, Bmp->Height) : Bitmap{};
  if (!Picture) return {};
  Bmp->Decode([Pixels = Picture.Row(0)](UINTN Index, const UINT8* Color) {
    Pixels[Index] = MakeArgb(ALPHA_OPAQUE, Color[2], Color[1], Color[0]);
  });
  Picture.SetOpaque(true);
  return Picture;
}
