// What the text-mode controls share in laying out and drawing text.
#pragma once

#include "platform/base/Text.h"
#include "platform/uefi/Console.h"

constexpr UINT8 HIGHLIGHT_ATTRIBUTE = EFI_TEXT_ATTR(EFI_WHITE, EFI_BLACK);

constexpr CHAR16 GLYPH_FULL_BLOCK = u'█';
constexpr CHAR16 GLYPH_LIGHT_SHADE = u'░';
constexpr CHAR16 GLYPH_UP_TRIANGLE = u'▲';
constexpr CHAR16 GLYPH_DOWN_TRIANGLE = u'▼';
constexpr CHAR16 GLYPH_LEFT_TRIANGLE = u'◄';
constexpr CHAR16 GLYPH_RIGHT_TRIANGLE = u'►';

// Never below zero.
constexpr UINTN CellsLeft(UINTN Cells, UINTN Taken) { return Cells > Taken ? Cells - Taken : 0; }

// What fits into that many cells; the second marks a cut with "...". Null only without memory.
PoolString CutText(const CHAR16* Text, UINTN Cells);
PoolString ShortenText(const CHAR16* Text, UINTN Cells);

// Calls Visit with each line of Text. A line ends in LF or CR LF, but the last need not.
template <class Visitor>
void ForEachLine(const CHAR16* Text, Visitor Visit) {
  for (TextView Rest = ViewOf(Text); !Rest.empty();) {
    TextView Line = Rest.substr(0, Rest.find(CHAR_LINEFEED));
    Rest.remove_prefix(Line.size() + (Line.size() < Rest.size()));
    if (Line.ends_with(CHAR_CARRIAGE_RETURN)) Line.remove_suffix(1);
    const PoolString Copy = DuplicateText(Line);
    Visit(Copy ? Copy.Get() : u"");
  }
}

UINTN WidestLine(const CHAR16* Text);
UINTN CountWrappedLines(const CHAR16* Text, UINTN Width);

void DrawRepeated(UINTN Column, UINTN Row, CHAR16 Character, UINTN Count, UINT8 Attribute);

// A rule that joins the two sides of a frame.
void DrawSeparator(UINTN Left, UINTN Row, UINTN Width, bool JoinRight = true);

void ShowCursorAt(UINTN Column, UINTN Row, UINT8 Attribute);

// Gives the console's cursor its visibility back.
class [[nodiscard]] CursorKeeper {
 public:
  CursorKeeper();
  CursorKeeper(const CursorKeeper&) = delete;
  ~CursorKeeper();

 private:
  bool WasVisible;
};
