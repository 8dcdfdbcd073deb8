// Measuring and rendering text with the firmware's font.
#pragma once

#include "platform/base/Pool.h"
#include "platform/uefi/GraphicsOutput.h"
#include "platform/uefi/HiiPackage.h"

// A narrow glyph is one column wide, a wide glyph two.
constexpr UINTN WIDTH_UNITS_PER_COLUMN = 19;

// In width units; 0 for null.
UINTN GetStringWidth(const CHAR16* String);
inline UINTN GetStringColumns(const CHAR16* String) { return GetStringWidth(String) / WIDTH_UNITS_PER_COLUMN; }
bool IsWideGlyph(CHAR16 Character);
inline UINTN GetGlyphCells(CHAR16 Character) { return IsWideGlyph(Character) ? 2 : 1; }

// How many leading characters of Text fit into that many cells.
UINTN GetFittingCharCount(const CHAR16* Text, UINTN Cells);

// 0 for a missing string.
UINTN GetHiiStringColumns(EFI_HII_HANDLE Handle, EFI_STRING_ID Id);

// The widest of the string's lines, which CR LF separates.
UINTN GetHiiStringMaxLineColumns(EFI_HII_HANDLE Handle, EFI_STRING_ID Id);

void FreeGlyphWidthCache();

// One line of text.
struct STRING_BITMAP {
  PoolPtr<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Pixels;
  UINTN Width = 0;
  UINTN Height = 0;
};
EFI_STATUS RenderStringBitmap(const CHAR16* String, EFI_GRAPHICS_OUTPUT_BLT_PIXEL Foreground,
                              EFI_GRAPHICS_OUTPUT_BLT_PIXEL Background, STRING_BITMAP& Bitmap);
