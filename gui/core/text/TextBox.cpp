/*
 * Lays out and draws a text box line by line. Plain is the text that is measured and broken;
 * Source is walked beside it while drawing, to pick up its colour escapes. FirstLine makes the
 * breaks for both GetTextHeight and Draw, so the height used for vertical alignment matches the
 * lines drawn. A colour set by an escape lasts over the following lines until another changes it.
 */
#include "gui/core/text/TextBox.h"

#include "platform/canvas/Canvas.h"

namespace {

constexpr float CARET_HEIGHT = 16;

constexpr TextView ESCAPE_STARTS[] = {u"\x1B[", u"\\x1b["};
constexpr UINTN MAX_ESCAPE_BODY = 8;  // with its m

constexpr UINT32 FIRST_COLOR_CODE = 30;
constexpr Argb gTextColorTable[] = {0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC,
                                    0xFF08E0E0, 0xFF9E9E9E, 0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF,
                                    0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF};

Argb ColorOfCode(UINT32 Code) {
  // A code below 30 wraps to a huge index, so one check covers both ends: 33 takes entry 3, while
  // 29 and 46 take entry 0.
  const UINT32 Index = Code - FIRST_COLOR_CODE;
  return gTextColorTable[Index < std::size(gTextColorTable) ? Index : 0];
}

// Drops the escape that Text begins with, if it does. Of ESC [ a ; b ; c m, b is the colour.
bool TakeEscape(TextView& Text, Argb& Color) {
  for (const TextView Start : ESCAPE_STARTS) {
    if (!Text.starts_with(Start)) continue;
    // Without an m among the next 8 characters this is no escape, and Text stays as it is.
    const UINTN Length = Text.substr(Start.size(), MAX_ESCAPE_BODY).find(u'm');
    if (Length == TextView::npos) return false;

    // For 0;33;44m the first separator only clears the 0, the second finds 33 and sets the colour,
    // and the 44 is dropped. With a single separator the escape is removed but the colour stays.
    UINT32 Number = 0, Separators = 0;
    for (const CHAR16 Char : Text.substr(Start.size(), Length)) {
      if (IsAsciiDigit(Char)) Number = Number * 10 + (Char - u'0');
      if (Char != u';') continue;
      if (++Separators == 2) Color = ColorOfCode(Number);
      Number = 0;
    }
    Text.remove_prefix(Start.size() + Length + 1);
    return true;
  }
  return false;
}

// Source is walked in step with the line, for its escapes.
void DrawLine(Canvas& Target, TextView Line, TextFont Font, PointF Pen, TextView& Source, Paint& Style) {
  for (GlyphWalker Walker{Line, Font}; Walker.Next();) {
    while (TakeEscape(Source, Style.Color)) continue;
    Source.remove_prefix(std::min(Walker.End - Walker.Start, Source.size()));
    Target.DrawGlyph(*Walker.Shape, {Pen.X + Walker.Left, Pen.Y}, Style);
  }
}

constexpr TextView ELLIPSIS = u"...";

// The start of a line that leaves room for the ellipsis after it, without the blanks at its end.
TextView BeforeEllipsis(TextView Text, TextFont Font, float Width) {
  Text = Text.substr(0, Text.find(u'\n'));
  const float Room = Width - MeasureText(ELLIPSIS, Font);
  UINTN Kept = 0;
  for (GlyphWalker Walker{Text, Font}; Walker.Next() && Walker.Right <= Room;) Kept = Walker.End;
  while (Kept > 0 && Text[Kept - 1] <= u' ') --Kept;
  return Text.substr(0, Kept);
}

void DrawCaret(Canvas& Target, PointF Foot, const Paint& Style) {
  Target.DrawLine(Foot, {Foot.X, Foot.Y - CARET_HEIGHT}, Style);
}

}  // namespace

TextView CTextBox::FirstLine(TextView Text) const {
  const float Width = Box.Width();
  return Text.substr(0, WordWrap ? FindLineBreak(Text, Font, Width) : CountFittingChars(Text, Font, Width));
}

float CTextBox::GetTextHeight() const {
  if (Box.Width() <= 0 || Plain.empty()) return 0;
  if (!MultiLine) return LinePitch;
  UINTN Lines = 0;
  for (TextView Rest = Plain; !Rest.empty() && !(MaxLines != 0 && Lines == MaxLines); ++Lines) {
    Rest.remove_prefix(FirstLine(Rest).size());
  }
  return Lines * LinePitch;
}

float CTextBox::BlockTop() const {
  if (Plain.empty()) return Box.Top;
  if (VAlign == Alignment::Center) return Box.Top + (Box.Height() - GetTextHeight()) / 2;
  return VAlign == Alignment::End ? Box.Bottom - GetTextHeight() : Box.Top;
}

// The blanks at which a line was broken do not count towards its width.
float CTextBox::LineLeft(TextView Line, bool Broken) const {
  if (HAlign != Alignment::Center && HAlign != Alignment::End) return Box.Left;
  while (Broken && !Line.empty() && Line.back() <= u' ') Line.remove_suffix(1);
  return LineLeft(MeasureText(Line, Font));
}

float CTextBox::LineLeft(float Width) const {
  if (HAlign != Alignment::Center && HAlign != Alignment::End) return Box.Left;
  const float Slack = AlignBox.Width() - Width;
  return AlignBox.Left + (HAlign == Alignment::Center ? Slack / 2 : Slack);
}

void CTextBox::Draw(Canvas& Target, Paint Style) const {
  if (Box.Width() <= 0) return;
  const float Ascent = Font.Face.Ascent(Font.Size);
  float Baseline = BlockTop() - Ascent;
  TextView Rest = Plain, Escapes = Source;
  bool CaretDue = Caret.has_value();
  UINTN Drawn = 0;
  // The body runs once even for empty text, so that an empty box can still show its caret.
  do {
    const UINTN LineStart = Plain.size() - Rest.size();
    const TextView Line = FirstLine(Rest);
    Rest.remove_prefix(Line.size());
    ++Drawn;
    if (MaxLines != 0 && IsLastLine(Drawn) && !Rest.empty()) {
      // Cut from all the text that is left, not from Line, so part of a word that wrapping pushed
      // down can fill the room before the dots.
      const TextView Cut = BeforeEllipsis(Plain.substr(LineStart), Font, Box.Width());
      const float CutWidth = MeasureText(Cut, Font);
      const PointF Pen{LineLeft(CutWidth + MeasureText(ELLIPSIS, Font)), Baseline};
      DrawLine(Target, Cut, Font, Pen, Escapes, Style);
      TextView NoEscapes;
      DrawLine(Target, ELLIPSIS, Font, {Pen.X + CutWidth, Pen.Y}, NoEscapes, Style);
      return;
    }
    const PointF Pen{LineLeft(Line, !Rest.empty()), Baseline};
    DrawLine(Target, Line, Font, Pen, Escapes, Style);
    Baseline += LinePitch;

    // The caret is an offset into Plain and goes with the first line that reaches it. In a
    // multi-line box with ab, a newline and cd, caret 2 stands after the b, but 3 goes to the
    // start of the next line, whose baseline has just been set. CaretDue keeps that next line,
    // which also reaches 3, from drawing it again.
    if (CaretDue && *Caret <= LineStart + Line.size()) {
      const TextView Before = Line.substr(0, *Caret - LineStart);
      const bool AfterBreak = MultiLine && Before.size() == Line.size() &&
                              (Line.ends_with(u'\n') || (Line.ends_with(u' ') && !Rest.empty()));
      const PointF NextLine{LineLeft(FirstLine(Rest), false), Baseline};
      DrawCaret(Target, AfterBreak ? NextLine : PointF{Pen.X + MeasureText(Before, Font), Pen.Y}, Style);
      CaretDue = false;
    }
  } while (!IsLastLine(Drawn) && !Rest.empty() && Baseline + Ascent < Box.Bottom);
}
