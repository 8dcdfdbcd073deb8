#include "gui/core/text/TextMeasure.h"

namespace {

constexpr char32_t HIGH_SURROGATES = 0xD800, SUPPLEMENTARY_PLANES = 0x10000;
constexpr char32_t SURROGATE_COUNT = 0x400;

// Side-bearing deltas are in 64ths of a pixel.
constexpr int SUBPIXEL_BITS = 6;
constexpr INT32 HALF_PIXEL = 1 << (SUBPIXEL_BITS - 1);

bool IsBlank(CHAR16 Char) { return Char > 0 && Char <= u' '; }

// Chinese and Japanese put no blanks between words: a line may end between any two of their characters, except before
// a mark that closes or trails (a comma, a stop, a small kana) and after one that opens.
bool IsIdeographic(CHAR16 Char) {
  return (Char >= 0x2E80 && Char <= 0x9FFF) || (Char >= 0xF900 && Char <= 0xFAFF) || (Char >= 0xFF00 && Char <= 0xFFEF);
}

bool MayNotStartLine(CHAR16 Char) {
  return TextView{u"、。，．・：；？！）」』】〕〉》ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ!?,.:;)"}.find(Char) !=
         TextView::npos;
}

bool MayNotEndLine(CHAR16 Char) { return TextView{u"（「『【〔〈《("}.find(Char) != TextView::npos; }

bool MayBreakBefore(TextView Text, UINTN Index) {
  const CHAR16 Before = Text[Index - 1], Char = Text[Index];
  if (IsBlank(Char)) return false;
  if (IsBlank(Before)) return true;
  return (IsIdeographic(Before) || IsIdeographic(Char)) && !MayNotStartLine(Char) && !MayNotEndLine(Before);
}

UINTN SkipBlanks(TextView Text, UINTN Index) {
  while (Index < Text.size() && IsBlank(Text[Index])) ++Index;
  return Index;
}

}  // namespace

bool GlyphWalker::Next() {
  if (End == Text.size()) return false;
  Start = End;
  char32_t Character = Text[End++];
  if (Character - HIGH_SURROGATES < SURROGATE_COUNT && End < Text.size()) {
    Character = SUPPLEMENTARY_PLANES + (Character - HIGH_SURROGATES) * SURROGATE_COUNT + Text[End++] % SURROGATE_COUNT;
  }
  if (Character == u'\t' || Character == u'\r' || Character == u'\n') Character = u' ';

  const INT32 PreviousDelta = Shape ? Shape->RsbDelta : 0;
  Shape = &Font.Face.GetGlyph(Character, Font.Size);
  Left = Right + ((Shape->LsbDelta - PreviousDelta + HALF_PIXEL) >> SUBPIXEL_BITS);
  Right = Left + Shape->Advance;
  return true;
}

INT32 MeasureText(TextView Text, TextFont Font) {
  GlyphWalker Walker{Text, Font};
  while (Walker.Next()) continue;
  return Walker.Right;
}

UINTN CountFittingChars(TextView Text, TextFont Font, float Width) {
  UINTN Fitting = 0;
  for (GlyphWalker Walker{Text, Font}; Walker.Next() && (Walker.Right <= Width || Fitting == 0);) Fitting = Walker.End;
  return Fitting;
}

UINTN FindLineBreak(TextView Text, TextFont Font, float Width) {
  if (const UINTN Feed = Text.find(u'\n'); Feed != TextView::npos) Text = Text.substr(0, Feed + 1);

  UINTN WordStart = 0;
  for (GlyphWalker Walker{Text, Font}; Walker.Next();) {
    const bool Blank = IsBlank(Text[Walker.Start]);
    if (Walker.Start > 0 && MayBreakBefore(Text, Walker.Start)) WordStart = Walker.Start;
    if (Walker.Right <= Width) continue;
    if (Blank) return SkipBlanks(Text, Walker.End);
    if (WordStart > 0) return WordStart;
    return Walker.Start > 0 ? Walker.Start : Walker.End;
  }
  return Text.size();
}
