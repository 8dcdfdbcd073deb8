// Lays text out in a rectangle and draws it, with its colour escapes and a caret.
#pragma once

#include <optional>

#include "gui/core/text/TextMeasure.h"
#include "gui/core/view/View.h"
#include "platform/canvas/Paint.h"

// Made where it is needed; it owns nothing.
struct CTextBox {
  TextView Source;  // with the escapes
  TextView Plain;   // without them
  TextFont Font;
  RectF Box;
  float LinePitch = 0;
  bool MultiLine = true;
  bool WordWrap = true;  // else lines break at any character
  Alignment HAlign = Alignment::Start, VAlign = Alignment::Start;
  RectF AlignBox;              // lines are centred in this one, or end at its right edge
  std::optional<UINTN> Caret;  // an index into Plain
  UINTN MaxLines = 0;          // 0 for any; else the last one is cut with an ellipsis where the text goes on

  float GetTextHeight() const;
  void Draw(Canvas& Target, Paint Style) const;

 private:
  TextView FirstLine(TextView Text) const;
  float BlockTop() const;
  float LineLeft(TextView Line, bool Broken) const;
  float LineLeft(float Width) const;
  bool IsLastLine(UINTN Drawn) const { return !MultiLine || (MaxLines != 0 && Drawn == MaxLines); }
};
