// Line wrapping, and the colour sequences (ESC [ intensity ; foreground ; background m) that text may carry.
#pragma once

#include <optional>

#include "platform/base/Pool.h"
#include "platform/uefi/Base.h"

// Markers that switch a console between its narrow and its wide glyphs.
constexpr CHAR16 NARROW_CHAR = 0xFFF0;
constexpr CHAR16 WIDE_CHAR = 0xFFF1;

struct COLOR_SEQUENCE {
  std::optional<UINT8> Intensity;
  std::optional<UINT8> Foreground;  // 30 to 37
  std::optional<UINT8> Background;  // 40 to 47
  UINTN Length = 0;                 // in characters, from the ESC to the m

  UINT8 ApplyTo(UINT8 Attribute) const;
};

// The sequence that Text begins with, if any.
std::optional<COLOR_SEQUENCE> ParseAnsiColorSequence(const CHAR16* Text);

// What a text begins with: a character, or a marker or a colour sequence, which take no cell.
struct TEXT_STEP {
  UINTN Length;
  UINTN Cells;
  std::optional<COLOR_SEQUENCE> Color;
};
TEXT_STEP GetTextStep(const CHAR16* Text);

// Also drops sequences whose ESC is written out as a backslash and "x1b". Null gives null.
PoolString StripAnsiEscapes(const CHAR16* Text);

// Text in lines of at most Width cells, each ended by a line feed and starting in the colour that the one before it
// ended in. Null when memory runs out.
PoolString WrapText(const CHAR16* Text, UINTN Width, UINT16* LineCount);
