// TrueType faces, their metrics and their cached glyphs.
#pragma once

#include <span>

#include "platform/base/Pool.h"

struct FT_FaceRec_;

// One character at one size, hinted and rasterised.
struct Glyph {
  INT32 Advance = 0;                 // whole pixels
  INT32 LsbDelta = 0, RsbDelta = 0;  // how far hinting moved the side bearings, in 1/64 pixel
  INT32 Left = 0, Top = 0;           // corner of the picture, from the pen position on the baseline
  INT32 Width = 0, Height = 0;
  const UINT8* Coverage = nullptr;  // Width x Height
};

class Typeface {
 public:
  Typeface() = default;
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  ~Typeface() { Close(); }

  // The file, and the face that stands in for characters this one lacks, must last until Close.
  bool Open(std::span<const UINT8> File, Typeface* FallbackFace = nullptr);
  // Also frees the cached glyphs. A closed face measures zero and draws nothing.
  void Close();
  bool IsOpen() const { return Face != nullptr; }

  // Sizes are pixels per em. The ascent goes from the baseline up to the top of a line, so it is negative.
  float Ascent(INT32 Size) const;
  // Valid until Close. An empty glyph when memory is short.
  const Glyph& GetGlyph(char32_t Character, INT32 Size);

 private:
  struct CachedGlyph;
  static constexpr UINTN BUCKET_COUNT = 256;

  bool Load(char32_t Character, INT32 Size);
  CachedGlyph* Rasterize(char32_t Character, INT32 Size);
  bool Has(char32_t Character) const;

  FT_FaceRec_* Face = nullptr;
  Typeface* Fallback = nullptr;
  INT32 SelectedSize = 0;
  CachedGlyph* Buckets[BUCKET_COUNT] = {};
};
