// Identifiers and package layouts of the Human Interface Infrastructure (HII).
#pragma once

#include "platform/uefi/Base.h"

using EFI_HII_HANDLE = void*;
using EFI_STRING = CHAR16*;
using EFI_STRING_ID = UINT16;
using EFI_IMAGE_ID = UINT16;
using EFI_QUESTION_ID = UINT16;
using EFI_FORM_ID = UINT16;
using EFI_VARSTORE_ID = UINT16;
using EFI_DEFAULT_ID = UINT16;

constexpr UINT8 EFI_HII_PACKAGE_TYPE_ALL = 0x00;
constexpr UINT8 EFI_HII_PACKAGE_TYPE_GUID = 0x01;
constexpr UINT8 EFI_HII_PACKAGE_FORMS = 0x02;
constexpr UINT8 EFI_HII_PACKAGE_STRINGS = 0x04;
constexpr UINT8 EFI_HII_PACKAGE_FONTS = 0x05;
constexpr UINT8 EFI_HII_PACKAGE_IMAGES = 0x06;
constexpr UINT8 EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
constexpr UINT8 EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
constexpr UINT8 EFI_HII_PACKAGE_END = 0xDF;

// Packages follow, up to and including an end package.
struct [[gnu::packed]] EFI_HII_PACKAGE_LIST_HEADER {
  EFI_GUID PackageListGuid;
  UINT32 PackageLength;  // of the whole list, this header included
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

struct [[gnu::packed]] EFI_HII_PACKAGE_HEADER {
  UINT32 Length : 24;  // this header included
  UINT32 Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

// The NUL-terminated ASCII language code follows and counts into HdrSize.
struct [[gnu::packed]] EFI_HII_STRING_PACKAGE_HDR {
  EFI_HII_PACKAGE_HEADER Header;
  UINT32 HdrSize;
  UINT32 StringInfoOffset;  // of the first string block, from the start of the package
  CHAR16 LanguageWindow[16];
  EFI_STRING_ID LanguageName;
};
static_assert(sizeof(EFI_HII_STRING_PACKAGE_HDR) == 46);

// The first byte of a string block, and what follows it. Blocks number their strings from 1.
constexpr UINT8 EFI_HII_SIBT_END = 0x00;
constexpr UINT8 EFI_HII_SIBT_STRING_UCS2 = 0x14;   // one NUL-terminated string
constexpr UINT8 EFI_HII_SIBT_STRINGS_UCS2 = 0x16;  // a UINT16 count and that many strings
constexpr UINT8 EFI_HII_SIBT_DUPLICATE = 0x20;     // the id of the string to repeat
constexpr UINT8 EFI_HII_SIBT_SKIP2 = 0x21;         // a UINT16 count of unused ids
constexpr UINT8 EFI_HII_SIBT_SKIP1 = 0x22;         // a UINT8 count of unused ids

constexpr UINT16 EFI_GLYPH_WIDTH = 8;
constexpr UINT16 EFI_GLYPH_HEIGHT = 19;
constexpr UINT8 EFI_GLYPH_NON_SPACING = 0x01;
constexpr UINT8 EFI_GLYPH_WIDE = 0x02;

// A column holds one byte a row, the leftmost pixel in the top bit.
struct [[gnu::packed]] EFI_NARROW_GLYPH {
  CHAR16 UnicodeWeight;
  UINT8 Attributes;
  UINT8 GlyphCol1[EFI_GLYPH_HEIGHT];
};
static_assert(sizeof(EFI_NARROW_GLYPH) == 22);

struct [[gnu::packed]] EFI_WIDE_GLYPH {
  CHAR16 UnicodeWeight;
  UINT8 Attributes;
  UINT8 GlyphCol1[EFI_GLYPH_HEIGHT];
  UINT8 GlyphCol2[EFI_GLYPH_HEIGHT];
  UINT8 Pad[3];
};
static_assert(sizeof(EFI_WIDE_GLYPH) == 44);

// The narrow glyphs follow, then the wide ones.
struct [[gnu::packed]] EFI_HII_SIMPLE_FONT_PACKAGE_HDR {
  EFI_HII_PACKAGE_HEADER Header;
  UINT16 NumberOfNarrowGlyphs;
  UINT16 NumberOfWideGlyphs;
};
static_assert(sizeof(EFI_HII_SIMPLE_FONT_PACKAGE_HDR) == 8);
