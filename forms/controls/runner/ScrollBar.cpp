#include "forms/controls/runner/ScrollBar.h"

#include <algorithm>

#include "forms/controls/base/Drawing.h"

namespace {

constexpr UINT8 BarAttribute = EFI_TEXT_ATTR(EFI_BLUE, EFI_LIGHTGRAY);

// It covers the rows strictly between these two.
struct THUMB {
  INTN Start, End;
};

THUMB PlaceThumb(const FRAME_INFO& Frame, const SCROLL_STATE& State) {
  const INTN Top = Frame.Top, Rows = Frame.Height - 1, Above = State.BeforeFirst;
  // With only one row too many the division alone would never move the thumb.
  const bool OneRowOver = State.Total == Frame.Height;
  const INTN Total = State.Total + OneRowOver;

  INTN Length = Rows * (Rows - 1) / Total;
  THUMB Thumb{Top + Rows * Above / Total, Top + Rows * static_cast<INTN>(State.BeforeLast) / Total};
  const bool Lags = State.ShowsEnd || Thumb.Start > Rows - 1 || (Above > 0 && Thumb.Start == Top);
  if (OneRowOver && Lags && Top + Above < Rows - 1) Thumb = {Top + Above, Top + Above + Length + 1};

  if (Thumb.End - Thumb.Start < 2 || Length == 0) Length = 1;
  if (Thumb.End - Thumb.Start - 1 != Length) {
    Thumb.Start = std::min(Thumb.Start, Top + Rows - Length - 2);
    Thumb.End = Thumb.Start + Length + 1;
  }
  return Thumb;
}

void DrawCell(const FRAME_INFO& Frame, UINTN Row, CHAR16 Glyph) {
  DrawRepeated(Frame.Left + Frame.Width, Row, Glyph, 1, BarAttribute);
}

}  // namespace

void DrawScrollBar(const FRAME_INFO& Frame, const SCROLL_STATE& State) {
  const THUMB Thumb = PlaceThumb(Frame, State);
  const INTN Bottom = Frame.Top + Frame.Height - 2;
  for (INTN Row = Frame.Top + 1; Row < Bottom; ++Row) {
    DrawCell(Frame, Row, Row > Thumb.Start && Row < Thumb.End ? GLYPH_FULL_BLOCK : GLYPH_LIGHT_SHADE);
  }
  DrawCell(Frame, Frame.Top, GLYPH_UP_TRIANGLE);
  DrawCell(Frame, Bottom, GLYPH_DOWN_TRIANGLE);
}

void EraseScrollBar(const FRAME_INFO& Frame) {
  for (UINTN Row = 0; Row + 1 < Frame.Height; ++Row) DrawCell(Frame, Frame.Top + Row, u' ');
}
