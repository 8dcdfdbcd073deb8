#include "forms/controls/popups/Memo.h"

#include "engine/text/ControlColors.h"
#include "forms/controls/base/Drawing.h"

namespace {

constexpr UINTN TextInset = 2;  // the frame and a blank
constexpr UINTN ScreenMargins = 10;

}  // namespace

Memo::Memo() {
  const CONTROL_COLORS Colors = GetControlColors();
  SetAttributes(Colors.PopupForeground, Colors.PopupBackground);
}

Memo::~Memo() { RestoreTextScreen(std::move(SavedScreen)); }

void Memo::SaveScreen() {
  if (!SavedScreen) SavedScreen = SaveTextScreen();
}

EFI_STATUS Memo::SetFocus(bool Focus) {
  HasFocus = Focus;
  return EFI_SUCCESS;
}

EFI_STATUS Memo::Draw() {
  if (Width > gMaxCols) Width = gMaxCols - ScreenMargins;
  Left = (gMaxCols - Width) / 2;
  Top = CellsLeft(gMaxRows, Height) / 2;
  if (LegendMode) {
    DrawWithCompartments();
    return EFI_SUCCESS;
  }

  DrawBox(Left, Top, Width, Height, Attribute(), true, true);
  if (Title && WrapTitle) {
    DrawWrappedText(Left + TextInset, Top, Width - TextInset - 1, Height - 2, Title.Get(), 0);
  } else {
    DrawMemoLine(Title.Get(), Top);
  }
  MarkRowsDirty(Top, Top + Height);  // with the shadow
  return EFI_SUCCESS;
}

void Memo::DrawWithCompartments() {
  UINTN LegendLines = 0;
  ForEachLine(Legend.Get(), [&](const CHAR16*) { ++LegendLines; });
  const UINTN Above = Title ? 2 : 0, Below = LegendLines > 0 ? LegendLines + 1 : 0;
  const UINTN OuterTop = CellsLeft(Top, Above), OuterHeight = Above + Height + Below;

  FillRectangle(Left, OuterTop, Width, OuterHeight, Attribute());
  DrawBoxFrame(Left, OuterTop, Width, OuterHeight);
  if (Title) {
    DrawSeparator(Left, Top, Width);
    DrawMemoLine(Title.Get(), Top - 1);
  }
  UINTN Row = Top + Height;
  if (Below > 0) DrawSeparator(Left, Row - 1, Width);
  ForEachLine(Legend.Get(), [&](const CHAR16* Line) { DrawMemoLine(Line, Row++); });
  MarkRowsDirty(OuterTop, OuterTop + OuterHeight - 1);
}

void Memo::DrawMemoLine(const CHAR16* Text, UINTN Row) const {
  if (ViewOf(Text).empty()) return;
  const PoolString Line = JoinText({u" ", ViewOf(ShortenText(Text, CellsLeft(Width, 2 * TextInset))), u" "});
  if (Line) DrawStringAligned(0, gMaxCols, Row, TEXT_ALIGNMENT::Center, Line.Get(), 0);
}
