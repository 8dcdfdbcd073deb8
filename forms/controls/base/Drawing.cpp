#include "forms/controls/base/Drawing.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextScreen.h"
#include "platform/uefi/SystemTable.h"

PoolString CutText(const CHAR16* Text, UINTN Cells) {
  return DuplicateText(Text ? TextView{Text, GetFittingCharCount(Text, Cells)} : TextView{});
}

PoolString ShortenText(const CHAR16* Text, UINTN Cells) {
  constexpr TextView Ellipsis = u"...";
  if (GetStringColumns(Text) <= Cells || Cells < Ellipsis.size()) return CutText(Text, Cells);
  return JoinText({ViewOf(CutText(Text, Cells - Ellipsis.size())), Ellipsis});
}

UINTN WidestLine(const CHAR16* Text) {
  UINTN Widest = 0;
  ForEachLine(Text, [&](const CHAR16* Line) { Widest = std::max(Widest, GetStringColumns(Line)); });
  return Widest;
}

UINTN CountWrappedLines(const CHAR16* Text, UINTN Width) {
  UINT16 Lines = 0;
  if (Text) WrapText(Text, Width, &Lines);
  return Lines;
}

void DrawRepeated(UINTN Column, UINTN Row, CHAR16 Character, UINTN Count, UINT8 Attribute) {
  CHAR16 Run[MAX_SCREEN_COLUMNS + 1] = {};
  std::fill_n(Run, std::min(Count, MAX_SCREEN_COLUMNS), Character);
  DrawString(Column, Row, Run, Attribute);
}

void DrawSeparator(UINTN Left, UINTN Row, UINTN Width, bool JoinRight) {
  DrawString(Left, Row, u"├", 0);
  DrawRepeated(Left + 1, Row, u'─', CellsLeft(Width, JoinRight ? 2 : 3), 0);
  if (JoinRight) DrawString(Left + Width - 1, Row, u"┤", 0);
}

void ShowCursorAt(UINTN Column, UINTN Row, UINT8 Attribute) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (!Console) return;
  Console->SetAttribute(Console, Attribute);
  Console->SetCursorPosition(Console, Column, Row);
  Console->EnableCursor(Console, true);
}

CursorKeeper::CursorKeeper() : WasVisible(gST->ConOut && gST->ConOut->Mode->CursorVisible) {}

CursorKeeper::~CursorKeeper() {
  if (gST->ConOut) gST->ConOut->EnableCursor(gST->ConOut, WasVisible);
}
