// The HII Font protocol, with blocks for glyphs.
#include <algorithm>

#include "platform/uefi/Console.h"
#include "tests/host/services/Hii.h"

namespace Host {
namespace {

using Protocol = EFI_HII_FONT_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr CHAR16 FIRST_WIDE_CHARACTER = 0x2E80, FIRST_SPECIAL_CHARACTER = 0xFFF0;
constexpr UINT16 OWN_IMAGE_WIDTH = 800, OWN_IMAGE_HEIGHT = 600;
constexpr UINTN GLYPH_MARGIN = 1;
constexpr EFI_FONT_DISPLAY_INFO SYSTEM_STYLE{.ForegroundColor = {0x98, 0x98, 0x98}};

bool HasGlyph(CHAR16 Char) { return Char >= u' ' && Char < FIRST_SPECIAL_CHARACTER; }
UINT16 GlyphWidth(CHAR16 Char) { return Char >= FIRST_WIDE_CHARACTER ? 2 * EFI_GLYPH_WIDTH : EFI_GLYPH_WIDTH; }

EFI_IMAGE_OUTPUT* NewImage(UINT16 Width, UINT16 Height) {
  void* Pixels = CopyToPool(Bytes(Width * Height * sizeof(Pixel)));
  if (!Pixels) return nullptr;
  void* Image = CopyToPool(BytesOf(EFI_IMAGE_OUTPUT{Width, Height, {static_cast<Pixel*>(Pixels)}}));
  if (!Image) gBS->FreePool(Pixels);
  return static_cast<EFI_IMAGE_OUTPUT*>(Image);
}

void DrawGlyph(EFI_IMAGE_OUTPUT& Image, UINTN Left, UINTN Top, CHAR16 Char, const EFI_FONT_DISPLAY_INFO* Style) {
  if (!Style) Style = &SYSTEM_STYLE;
  const UINTN Width = GlyphWidth(Char);
  for (UINTN Y = 0; Y < EFI_GLYPH_HEIGHT && Top + Y < Image.Height; ++Y) {
    for (UINTN X = 0; X < Width && Left + X < Image.Width; ++X) {
      const bool Inked = Char != u' ' && std::min({X, Y, Width - 1 - X, EFI_GLYPH_HEIGHT - 1 - Y}) >= GLYPH_MARGIN;
      Image.Image.Bitmap[(Top + Y) * Image.Width + Left + X] = Inked ? Style->ForegroundColor : Style->BackgroundColor;
    }
  }
}

EFI_STATUS EFIAPI StringToImage(const Protocol*, EFI_HII_OUT_FLAGS Flags, const CHAR16* Text,
                                const EFI_FONT_DISPLAY_INFO* Style, EFI_IMAGE_OUTPUT** Image, UINTN Left, UINTN Top,
                                EFI_HII_ROW_INFO** Rows, UINTN* RowCount, UINTN*) {
  if (!Text || !Image) return EFI_INVALID_PARAMETER;
  if (Flags & EFI_HII_DIRECT_TO_SCREEN) return EFI_UNSUPPORTED;
  if (!*Image && !(*Image = NewImage(OWN_IMAGE_WIDTH, OWN_IMAGE_HEIGHT))) return EFI_OUT_OF_RESOURCES;

  std::vector<EFI_HII_ROW_INFO> Lines{{.LineHeight = EFI_GLYPH_HEIGHT}};
  for (UINTN Index = 0; Text[Index]; ++Index) {
    const CHAR16 Char = Text[Index];
    const bool Overflows = Left + Lines.back().LineWidth + GlyphWidth(Char) > (*Image)->Width;
    if (Char == CHAR_LINEFEED || (HasGlyph(Char) && Overflows && (Flags & EFI_HII_OUT_FLAG_WRAP)))
      Lines.push_back({.StartIndex = Index, .LineHeight = EFI_GLYPH_HEIGHT});
    Lines.back().EndIndex = Index;
    if (!HasGlyph(Char)) continue;
    DrawGlyph(**Image, Left + Lines.back().LineWidth, Top + (Lines.size() - 1) * EFI_GLYPH_HEIGHT, Char, Style);
    Lines.back().LineWidth += GlyphWidth(Char);
  }
  if (RowCount) *RowCount = Lines.size();
  if (Rows) *Rows = static_cast<EFI_HII_ROW_INFO*>(CopyToPool(BytesIn(Lines)));
  return Rows && !*Rows ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetGlyph(const Protocol*, CHAR16 Char, const EFI_FONT_DISPLAY_INFO* Style, EFI_IMAGE_OUTPUT** Image,
                           UINTN* Baseline) {
  if (!Image || *Image) return EFI_INVALID_PARAMETER;
  if (!HasGlyph(Char)) return EFI_WARN_UNKNOWN_GLYPH;
  *Image = NewImage(GlyphWidth(Char), EFI_GLYPH_HEIGHT);
  if (!*Image) return EFI_OUT_OF_RESOURCES;
  DrawGlyph(**Image, 0, 0, Char, Style);
  if (Baseline) *Baseline = 0;
  return EFI_SUCCESS;
}

Protocol gFont{.StringToImage = StringToImage, .GetGlyph = GetGlyph};

}  // namespace

void InstallHiiFont() { Install(nullptr, &gFont); }

}  // namespace Host
