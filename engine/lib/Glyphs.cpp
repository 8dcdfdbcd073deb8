#include "engine/lib/Glyphs.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/lib/HiiString.h"
#include "platform/base/Text.h"

namespace {

constexpr UINTN COLUMN_PIXELS = 8;
constexpr UINT16 LINE_PIXELS = 19;

// Pixels for each UTF-16 code unit; 0 until the font has been asked.
PoolPtr<UINT8> gGlyphWidths;

// Nothing when the font cannot answer.
std::optional<UINT8> GetGlyphWidth(CHAR16 Character) {
  if (!gGlyphWidths) gGlyphWidths = AllocArray<UINT8>(UINTN{std::numeric_limits<CHAR16>::max()} + 1);
  if (!gGlyphWidths) return std::nullopt;
  if (gGlyphWidths[Character] != 0) return gGlyphWidths[Character];

  if (!gHiiFont && EFI_ERROR(LocateHiiProtocols())) return std::nullopt;
  PoolPtr<EFI_IMAGE_OUTPUT> Glyph;
  if (EFI_ERROR(gHiiFont->GetGlyph(gHiiFont, Character, nullptr, Glyph.Out(), nullptr))) return std::nullopt;
  if (Glyph) {
    FreePool(Glyph->Image.Bitmap);
    gGlyphWidths[Character] = static_cast<UINT8>(Glyph->Width);
  } else if (Character != u' ') {
    gGlyphWidths[Character] = GetGlyphWidth(u' ').value_or(0);
  }
  return gGlyphWidths[Character];
}

UINTN CountColumns(TextView Text) {
  UINTN Pixels = 0;
  for (const CHAR16 Character : Text) {
    const std::optional<UINT8> Width = GetGlyphWidth(Character);
    if (!Width) break;
    Pixels += *Width;
  }
  return Pixels / COLUMN_PIXELS;
}

}  // namespace

UINTN GetStringWidth(const CHAR16* String) { return CountColumns(ViewOf(String)) * WIDTH_UNITS_PER_COLUMN; }

bool IsWideGlyph(CHAR16 Character) { return CountColumns({&Character, 1}) == 2; }

UINTN GetFittingCharCount(const CHAR16* Text, UINTN Cells) {
  UINTN Count = 0;
  for (UINTN Used = 0; Text && Text[Count]; ++Count) {
    Used += GetGlyphCells(Text[Count]);
    if (Used > Cells) break;
  }
  return Count;
}

UINTN GetHiiStringColumns(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  return Id == INVALID_STRING_ID ? 0 : CountColumns(ViewOf(GetHiiString(Handle, Id)));
}

UINTN GetHiiStringMaxLineColumns(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  constexpr TextView LineEnd = u"\r\n";
  const PoolString Text = GetHiiString(Handle, Id);
  UINTN Widest = 0;
  for (TextView Rest = ViewOf(Text); !Rest.empty();) {
    const UINTN Length = std::min(Rest.find(LineEnd), Rest.size());
    Widest = std::max(Widest, CountColumns({Rest.data(), Length}));
    Rest.remove_prefix(std::min(Length + LineEnd.size(), Rest.size()));
  }
  return Widest;
}

void FreeGlyphWidthCache() { gGlyphWidths.Reset(); }

EFI_STATUS RenderStringBitmap(const CHAR16* String, EFI_GRAPHICS_OUTPUT_BLT_PIXEL Foreground,
                              EFI_GRAPHICS_OUTPUT_BLT_PIXEL Background, STRING_BITMAP& Bitmap) {
  RETURN_IF_ERROR(LocateHiiProtocols());
  // Left to allocate the image, a font makes it as large as a screen; so the text is measured here.
  const UINTN Width = std::min<UINTN>(CountColumns(ViewOf(String)) * COLUMN_PIXELS, std::numeric_limits<UINT16>::max());
  if (Width == 0) return EFI_INVALID_PARAMETER;
  auto Pixels = AllocArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(Width * LINE_PIXELS);
  if (!Pixels) return EFI_OUT_OF_RESOURCES;
  std::fill_n(Pixels.Get(), Width * LINE_PIXELS, Background);

  const EFI_FONT_DISPLAY_INFO Style{Foreground, Background,
                                    EFI_FONT_INFO_SYS_FONT | EFI_FONT_INFO_SYS_SIZE | EFI_FONT_INFO_SYS_STYLE};
  EFI_IMAGE_OUTPUT Image{static_cast<UINT16>(Width), LINE_PIXELS, {Pixels.Get()}};
  EFI_IMAGE_OUTPUT* Target = &Image;
  RETURN_IF_ERROR(gHiiFont->StringToImage(gHiiFont, EFI_HII_OUT_FLAG_WRAP, String, &Style, &Target, 0, 0, nullptr,
                                          nullptr, nullptr));
  Bitmap = {std::move(Pixels), Width, LINE_PIXELS};
  return EFI_SUCCESS;
}
