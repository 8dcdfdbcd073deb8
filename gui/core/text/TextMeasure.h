// Widths of UTF-16 text, and the places where its lines break.
#pragma once

#include "platform/base/Text.h"
#include "platform/canvas/Typeface.h"

struct TextFont {
  Typeface& Face;
  INT32 Size;  // in pixels
};

// Steps through a text by characters, a surrogate pair being one. Measuring and drawing share it, so they agree.
class GlyphWalker {
 public:
  GlyphWalker(TextView Walked, TextFont Used) : Text(Walked), Font(Used) {}

  // False at the end of the text.
  bool Next();

  UINTN Start = 0, End = 0;   // of the current character in the text
  INT32 Left = 0, Right = 0;  // of its cell, in pixels from the start of the text
  const Glyph* Shape = nullptr;

 private:
  TextView Text;
  TextFont Font;
};

INT32 MeasureText(TextView Text, TextFont Font);

// The characters that end within Width, and never none: a line that breaks anywhere stays inside its box.
UINTN CountFittingChars(TextView Text, TextFont Font, float Width);

// The length of the first line: to a line feed, or to the last whole word and its blanks, where Chinese and Japanese
// count each character as a word. Never 0 for a text.
UINTN FindLineBreak(TextView Text, TextFont Font, float Width);
