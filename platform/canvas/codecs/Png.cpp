// PNG files, through libpng.
#include <png.h>

#include "platform/base/ByteReader.h"
#include "platform/base/LibraryGuard.h"
#include "platform/canvas/codecs/Decoders.h"

namespace {

constexpr UINT8 SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A few bytes can claim any size, so refuse what no screen could show.
constexpr UINT32 MAX_PNG_SIDE = 4096;

class PngReader {
 public:
  explicit PngReader(ByteView File) : Input(File) {
    LibraryGuard Guard;
    Png = png_create_read_struct_2(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp Failed, png_const_charp) { png_longjmp(Failed, 1); },
        [](png_structp, png_const_charp) {}, nullptr,
        [](png_structp, png_alloc_size_t Size) { return LibraryAllocate(Size); },
        [](png_structp, void* Block) { LibraryFree(Block); });
    Info = png_create_info_struct(Png);
  }
  PngReader(const PngReader&) = delete;
  ~PngReader() {
    LibraryGuard Guard;
    png_destroy_read_struct(&Png, &Info, nullptr);
  }

  Bitmap Decode() {
    if (!Info || !Try([this] { ReadHeader(); })) return {};
    Bitmap Picture = Bitmap::Create(Width, Height);
    if (!Picture) return {};
    for (INT32 Row = 0; Row < Passes * Height; ++Row) {
      if (!Try([&] { png_read_row(Png, reinterpret_cast<png_bytep>(Picture.Row(Row % Height)), nullptr); })) return {};
    }
    return Picture;
  }

 private:
  // One short step inside libpng, which leaves by longjmp when it fails: a step must own nothing.
  template <class Step>
  [[gnu::noinline]] bool Try(Step Run) {
    LibraryGuard Guard;
    if (setjmp(png_jmpbuf(Png))) return false;
    Run();
    return true;
  }

  static void ReadBytes(png_structp Png, png_bytep Buffer, size_t Size) {
    auto& Input = *static_cast<ByteReader*>(png_get_io_ptr(Png));
    if (CopyBytes({Buffer, Size}, Input.Take(Size)) != Size) png_error(Png, "truncated");
  }

  // Also asks for every kind of PNG as blue, green, red and alpha bytes.
  void ReadHeader() {
    png_set_read_fn(Png, &Input, ReadBytes);
    png_set_user_limits(Png, MAX_PNG_SIDE, MAX_PNG_SIDE);
    png_set_keep_unknown_chunks(Png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);  // all but those that hold pixels
    png_read_info(Png, Info);
    png_set_expand(Png);
    png_set_strip_16(Png);
    png_set_gray_to_rgb(Png);
    png_set_bgr(Png);
    png_set_filler(Png, ALPHA_OPAQUE, PNG_FILLER_AFTER);
    Passes = png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    Width = png_get_image_width(Png, Info);
    Height = png_get_image_height(Png, Info);
  }

  ByteReader Input;
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  INT32 Width = 0, Height = 0, Passes = 0;
};

}  // namespace

bool IsPng(ByteView File) { return SameBytes(ByteReader{File}.Take(sizeof(SIGNATURE)), SIGNATURE); }

Bitmap DecodePng(ByteView File) {
  Bitmap Picture = PngReader{File}.Decode();
  bool IsOpaque = static_cast<bool>(Picture);
  for (Pixel& Value : Picture.Pixels()) {
    if (AlphaOf(Value) == ALPHA_OPAQUE) continue;
    Value = AlphaOf(Value) == 0 ? 0 : Premultiply(Value);
    IsOpaque = false;
  }
  Picture.SetOpaque(IsOpaque);
  return Picture;
}
