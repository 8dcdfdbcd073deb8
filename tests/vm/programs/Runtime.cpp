// Tries the run time, which only the firmware images use, and the libraries that stand on it.

#include <bearssl/bearssl_hash.h>
#include <png.h>

#include <cmath>
#include <cstdlib>

#include "platform/base/LibraryGuard.h"
#include "tests/vm/programs/Guest.h"

namespace {

// Keeps the compiler from working the answer out itself.
template <class T>
T Opaque(T Value) {
  asm("" : "+m"(Value));
  return Value;
}

const UINTN gConstructed = Opaque(42);

void CheckMaths() {
  const auto Near = [](double Value, double Wanted) { return std::fabs(Value - Wanted) < 1e-12; };
  const struct {
    double Value, Floor, Ceiling, Rounded;
  } Roundings[] = {{2.5, 2, 3, 3}, {-2.5, -3, -2, -3}, {-0.25, -1, 0, 0}, {7, 7, 7, 7}, {1e300, 1e300, 1e300, 1e300}};
  for (const auto& Row : Roundings) {
    const double Value = Opaque(Row.Value);
    CHECK(Opaque(::floor)(Value) == Row.Floor && Opaque(::ceil)(Value) == Row.Ceiling && round(Value) == Row.Rounded);
  }
  int Exponent;
  CHECK(frexp(Opaque(-12.0), &Exponent) == -0.75 && Exponent == 4);
  CHECK(Near(pow(Opaque(0.5), 2.2), 0.217637640824031) && Near(pow(Opaque(-2.0), Opaque(3.0)), -8));
  CHECK(Near(exp(Opaque(-1.5)), 0.223130160148430) && fmod(Opaque(-7.5), 2) == -1.5);
  CHECK(Near(sin(Opaque(4.0)), -0.756802495307928) && Near(cos(Opaque(4.0)), -0.653643620863612));
  CHECK(Near(atan2(Opaque(1.0), Opaque(-2.0)), 2.677945044588987));
}

void CheckOverlappingMoves() {
  constexpr UINTN Start = 100, Length = 300;
  for (const UINTN Size : {0, 1, 15, 16, 17, 63, 64, 65, 131}) {
    for (const INTN Shift : {-65, -17, -1, 1, 17, 65}) {
      UINT8 Bytes[Length];
      for (UINTN Index = 0; Index < Length; ++Index) Bytes[Index] = Index;
      memmove(Bytes + Start + Shift, Bytes + Start, Opaque(Size));
      bool Right = true;
      for (UINTN Index = 0; Index < Length; ++Index) {
        Right &= Bytes[Index] == static_cast<UINT8>(Index - Start - Shift < Size ? Index - Shift : Index);
      }
      CHECK(Right);
    }
  }
}

void CheckSort() {
  UINT16 Numbers[101];
  for (UINTN Index = 0; Index < std::size(Numbers); ++Index) Numbers[Index] = Index * 37 % std::size(Numbers) * 300;
  qsort(Numbers, std::size(Numbers), sizeof(UINT16),
        [](const void* A, const void* B) { return *static_cast<const UINT16*>(A) - *static_cast<const UINT16*>(B); });
  for (UINTN Index = 0; Index < std::size(Numbers); ++Index) CHECK(Numbers[Index] == Index * 300);
}

// libpng leaves a damaged picture through longjmp.
bool DecodePng(ByteView File, ByteSpan Pixels) {
  LibraryGuard Guard;
  png_image Image{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&Image, File.data(), File.size())) return false;
  Image.format = PNG_FORMAT_RGB;
  return png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr);
}

bool HashesTo(ByteView Data, ByteView Wanted) {
  LibraryGuard Guard;
  br_sha256_context Hash;
  UINT8 Digest[br_sha256_SIZE];
  br_sha256_init(&Hash);
  br_sha256_update(&Hash, Data.data(), Data.size());
  br_sha256_out(&Hash, Digest);
  return SameBytes(Digest, Wanted);
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  CHECK(gConstructed == 42);
  CheckMaths();
  CheckOverlappingMoves();
  CheckSort();

  const auto Png = ReadOption("png"), Digest = ReadOption("pixels-sha256");
  if (!Png || !Digest) return EFI_NOT_FOUND;
  static UINT8 Pixels[256 * 256 * 3];
  CHECK(!DecodePng(Png->Span().first(Png->Size() / 2), Pixels));
  CHECK(DecodePng(Png->Span(), Pixels) && HashesTo(Pixels, Digest->Span()));
  return ChecksDone();
}
