// Drawing into the screen image.
#include <algorithm>

#include "engine/text/TextLayout.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Text.h"
#include "platform/uefi/Console.h"

namespace {

constexpr UINT8 KEEP_ATTRIBUTE = 0;
constexpr UINT8 SHADOW_ATTRIBUTE = EFI_TEXT_ATTR(EFI_BLACK, EFI_BLACK);
constexpr UINTN SHADOW_COLUMNS = 2;
constexpr UINTN SHADOW_ROWS = 1;

UINTN CellAt(UINTN Column, UINTN Row) { return Row * gMaxCols + Column; }

void SetCharacter(UINTN Cell, CHAR16 Character) {
  if (Cell < SCREEN_CELLS) gScreen->Character[Cell] = Character;
}

void SetAttribute(UINTN Cell, UINT8 Attribute) {
  if (Cell < SCREEN_CELLS) gScreen->Attribute[Cell] = Attribute;
}

UINTN CountCells(TextView Text) {
  UINTN Cells = 0;
  for (UINTN Index = 0; Index < Text.size();) {
    const TEXT_STEP Step = GetTextStep(&Text[Index]);
    Cells += Step.Cells;
    Index += Step.Length;
  }
  return Cells;
}

// Text is a stretch of a terminated string. Stops before a glyph that would take it beyond MaxCells.
void DrawText(UINTN Column, UINTN Row, TextView Text, UINT8 Attribute, UINTN MaxCells = SCREEN_CELLS) {
  if (Row >= gMaxRows) return;
  UINT8 Current = Attribute;
  for (UINTN Index = 0, Used = 0; Index < Text.size();) {
    const TEXT_STEP Step = GetTextStep(&Text[Index]);
    if (Used + Step.Cells > MaxCells) return;
    if (Step.Color) Current = Step.Color->ApplyTo(Attribute);
    if (Step.Cells > 0) SetCharacter(CellAt(Column + Used, Row), Text[Index]);
    for (const UINTN End = Used + Step.Cells; Used < End; ++Used) {
      const UINT8 Shown = Current != KEEP_ATTRIBUTE ? Current : Attribute;
      if (Shown != KEEP_ATTRIBUTE) SetAttribute(CellAt(Column + Used, Row), Shown);
    }
    Index += Step.Length;
  }
}

void DrawFrameRow(UINTN Column, UINTN Row, UINTN Width, CHAR16 Left, std::optional<CHAR16> Between, CHAR16 Right) {
  const UINTN First = CellAt(Column, Row);
  for (UINTN Offset = 1; Between && Offset + 1 < Width; ++Offset) SetCharacter(First + Offset, *Between);
  SetCharacter(First, Left);
  SetCharacter(First + Width - 1, Right);
}

}  // namespace

void DrawString(UINTN Column, UINTN Row, const CHAR16* Text, UINT8 Attribute) {
  DrawText(Column, Row, ViewOf(Text), Attribute);
}

void DrawStringAligned(UINTN Start, UINTN End, UINTN Row, TEXT_ALIGNMENT Alignment, const CHAR16* Text,
                       UINT8 Attribute) {
  const UINTN Room = End > Start ? End - Start : 0;
  const UINTN Spare = Room - std::min(CountCells(ViewOf(Text)), Room);
  if (Alignment == TEXT_ALIGNMENT::Center) return DrawText(Start + Spare / 2, Row, ViewOf(Text), Attribute, Room);
  DrawString(Alignment == TEXT_ALIGNMENT::Right ? Start + Spare : Start, Row, Text, Attribute);
}

void DrawWrappedText(UINTN Column, UINTN Row, UINTN Width, UINTN MaxLines, const CHAR16* Text, UINT8 Attribute) {
  UINT16 LineCount;
  const PoolString Wrapped = WrapText(Text, Width, &LineCount);
  TextView Rest = ViewOf(Wrapped);
  for (UINTN Line = 0; Line < std::min<UINTN>(LineCount, MaxLines); ++Line) {
    const UINTN Length = Rest.find(u'\n');
    DrawText(Column, Row + Line, {Rest.data(), Length}, Attribute);
    Rest.remove_prefix(Length + 1);
  }
}

void HighlightCell(CHAR16 Character, UINTN Cell) {
  SetCharacter(Cell, Character);
  SetAttribute(Cell, EFI_TEXT_ATTR(EFI_WHITE, EFI_BLACK));
}

void FillRectangle(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute) {
  for (UINTN Y = Row; Y < std::min(Row + Height, gMaxRows - 1); ++Y) {
    // Half a glyph cannot be shown.
    if (Column > 0 && IsWideGlyphShownAt(CellAt(Column - 1, Y))) SetCharacter(CellAt(Column - 1, Y), u' ');
    for (UINTN X = Column; X < std::min(Column + Width, gMaxCols - 1); ++X) {
      SetCharacter(CellAt(X, Y), u' ');
      SetAttribute(CellAt(X, Y), Attribute);
    }
  }
}

void DrawBoxFrame(UINTN Column, UINTN Row, UINTN Width, UINTN Height) {
  if (Width == 0 || Height == 0) return;
  DrawFrameRow(Column, Row, Width, u'┌', u'─', u'┐');
  for (UINTN Y = Row + 1; Y + 1 < Row + Height; ++Y) DrawFrameRow(Column, Y, Width, u'│', std::nullopt, u'│');
  DrawFrameRow(Column, Row + Height - 1, Width, u'└', u'─', u'┘');
}

void DrawBox(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute, bool Framed, bool Shadowed) {
  if (Shadowed) FillRectangle(Column + SHADOW_COLUMNS, Row + SHADOW_ROWS, Width, Height, SHADOW_ATTRIBUTE);
  FillRectangle(Column, Row, Width, Height, Attribute);
  if (Framed) DrawBoxFrame(Column, Row, Width, Height);
}
