#include "platform/canvas/Typeface.h"

#include <algorithm>

#include "platform/canvas/Color.h"
#include "platform/canvas/raster/FreeType.h"

// The coverage follows in the same allocation.
struct Typeface::CachedGlyph {
  CachedGlyph* Next;
  char32_t Character;
  INT32 Size;
  Glyph Value;
};

namespace {

constexpr Glyph NO_GLYPH;
constexpr INT32 MAX_SIZE = 1024, TRIAL_SIZE = 12;
constexpr UINT32 SIZE_SPREAD = 97;  // keeps the alphabets of neighbouring sizes out of each other's buckets

// Pixels are blended without gamma, which thins light text on a dark ground; this lifts the middle tones again.
constexpr UINT8 Embolden(UINT32 Coverage) {
  return Coverage + Coverage * (ALPHA_OPAQUE - Coverage) / (3 * ALPHA_OPAQUE);
}

}  // namespace

bool Typeface::Open(std::span<const UINT8> File, Typeface* FallbackFace) {
  Close();
  if (FT_Library Library = FreeTypeLibrary()) {
    LibraryGuard Guard;
    if (FT_New_Memory_Face(Library, File.data(), File.size(), 0, &Face) != FT_Err_Ok) Face = nullptr;
  }
  // The first glyph sets up the hinting interpreter, and a face that fails at that never recovers.
  if (&GetGlyph(U' ', TRIAL_SIZE) == &NO_GLYPH) Close();
  if (Face) Fallback = FallbackFace;
  return IsOpen();
}

void Typeface::Close() {
  if (!Face) return;
  for (CachedGlyph*& Bucket : Buckets) {
    while (Bucket) FreePool(std::exchange(Bucket, Bucket->Next));
  }
  SelectedSize = 0;
  Fallback = nullptr;
  LibraryGuard Guard;
  FT_Done_Face(std::exchange(Face, nullptr));
}

float Typeface::Ascent(INT32 Size) const {
  return Face ? -Face->ascender * (static_cast<float>(Size) / Face->units_per_EM) : 0;
}

bool Typeface::Has(char32_t Character) const {
  LibraryGuard Guard;
  return Face && FT_Get_Char_Index(Face, Character) != 0;
}

const Glyph& Typeface::GetGlyph(char32_t Character, INT32 Size) {
  if (!Face || Size <= 0 || Size > MAX_SIZE) return NO_GLYPH;
  CachedGlyph*& Bucket = Buckets[(Character + Size * SIZE_SPREAD) % BUCKET_COUNT];
  for (const CachedGlyph* Entry = Bucket; Entry; Entry = Entry->Next) {
    if (Entry->Character == Character && Entry->Size == Size) return Entry->Value;
  }
  if (Fallback && !Has(Character)) return Fallback->GetGlyph(Character, Size);

  CachedGlyph* Entry = Rasterize(Character, Size);
  if (!Entry) return NO_GLYPH;
  Entry->Next = std::exchange(Bucket, Entry);
  return Entry->Value;
}

// Leaves the character in the face's glyph slot.
bool Typeface::Load(char32_t Character, INT32 Size) {
  if (!FreeTypeLibrary()) return false;
  LibraryGuard Guard;
  const bool Loaded = (Size == SelectedSize || FT_Set_Pixel_Sizes(Face, 0, Size) == FT_Err_Ok) &&
                      FT_Load_Char(Face, Character, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) == FT_Err_Ok;
  SelectedSize = Loaded ? Size : 0;
  return Loaded;
}

Typeface::CachedGlyph* Typeface::Rasterize(char32_t Character, INT32 Size) {
  // A control character takes the room of a space, where the face would draw its box for missing characters.
  if (!Load(std::max(Character, U' '), Size)) return nullptr;
  const FT_GlyphSlotRec& Slot = *Face->glyph;
  const INT32 Width = Slot.bitmap.width, Height = Slot.bitmap.rows;
  auto* Entry = static_cast<CachedGlyph*>(AllocPool(sizeof(CachedGlyph) + Width * Height));
  if (!Entry) return nullptr;
  auto* Coverage = reinterpret_cast<UINT8*>(Entry + 1);
  for (INT32 Y = 0; Y < Height; ++Y) {
    for (INT32 X = 0; X < Width; ++X) Coverage[Y * Width + X] = Embolden(Slot.bitmap.buffer[Y * Slot.bitmap.pitch + X]);
  }
  const auto Advance = static_cast<INT32>((Slot.advance.x + SUBPIXELS / 2) / SUBPIXELS);
  *Entry = {nullptr,
            Character,
            Size,
            {Advance, static_cast<INT32>(Slot.lsb_delta), static_cast<INT32>(Slot.rsb_delta), Slot.bitmap_left,
             -Slot.bitmap_top, Width, Height, Coverage}};
  return Entry;
}
