// The plain text list of boot entries.
#include <algorithm>

#include "engine/boot/menus/BootMenu.h"
#include "engine/hooks/Hooks.h"
#include "engine/post/screen/Display.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Text.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/SystemTable.h"

namespace {

constexpr UINTN FRAME_COLUMN = 17, FRAME_WIDTH = 35;
constexpr UINTN TITLE_FRAME_ROW = 7, TITLE_FRAME_HEIGHT = 3, TITLE_COLUMN = 30;
constexpr UINTN LIST_FRAME_ROW = 9, FIRST_ROW = 10, NAME_COLUMN = 20, MARK_COLUMN = 50;
constexpr UINTN MAX_VISIBLE = 8;
constexpr UINTN MAX_NAME_LENGTH = 28;
constexpr TextView ELLIPSIS = u"...";
constexpr CHAR16 BLANK_ROW[] = u"                                           ";
constexpr CHAR16 LEFT_JUNCTION = u'├', RIGHT_JUNCTION = u'┤', UP_MARK = u'▲', DOWN_MARK = u'▼';

// The menu opens where it was left.
UINTN gSelected;
UINTN gTop;

UINTN VisibleCount() { return std::min(gBootMenuEntries.Size(), MAX_VISIBLE); }

void ShortenName(CHAR16* Name) {
  if (TextLength(Name) > MAX_NAME_LENGTH)
    CopyText({Name + MAX_NAME_LENGTH - ELLIPSIS.size(), ELLIPSIS.size() + 1}, ELLIPSIS);
}

void DrawMark(CHAR16 Mark, UINTN Column, UINTN Row) {
  if (Row < gMaxRows) HighlightCell(Mark, Row * gMaxCols + Column);
}

void DrawList() {
  const UINTN Visible = VisibleCount();
  for (UINTN Line = 0; Line < Visible; ++Line) {
    const UINTN Index = gTop + Line;
    DrawString(NAME_COLUMN, FIRST_ROW + Line, BLANK_ROW, 0);
    DrawString(NAME_COLUMN, FIRST_ROW + Line, gBootMenuEntries[Index].Name,
               Index == gSelected ? EFI_WHITE : EFI_LIGHTGRAY);
  }
  DrawBoxFrame(FRAME_COLUMN, LIST_FRAME_ROW, FRAME_WIDTH, Visible + 2);
  DrawMark(LEFT_JUNCTION, FRAME_COLUMN, LIST_FRAME_ROW);
  DrawMark(RIGHT_JUNCTION, FRAME_COLUMN + FRAME_WIDTH - 1, LIST_FRAME_ROW);
  if (gTop > 0) DrawMark(UP_MARK, MARK_COLUMN, FIRST_ROW);
  if (gTop + Visible < gBootMenuEntries.Size()) DrawMark(DOWN_MARK, MARK_COLUMN, FIRST_ROW + Visible - 1);
  MarkAllRowsDirty();
  FlushTextScreen();
}

EFI_INPUT_KEY WaitForFreshKey() {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* Input = gST->ConIn;
  EFI_INPUT_KEY Key;
  while (!EFI_ERROR(Input->ReadKeyStroke(Input, &Key))) {
  }
  UINTN Signalled;
  do {
    gBS->WaitForEvent(1, &Input->WaitForKey, &Signalled);
  } while (EFI_ERROR(Input->ReadKeyStroke(Input, &Key)));
  return Key;
}

void Select(UINTN Index) {
  gSelected = Index;
  gTop = std::min(gTop, Index);
  if (Index >= gTop + MAX_VISIBLE) gTop = Index + 1 - MAX_VISIBLE;
}

}  // namespace

void ShowBbsPopupMenu() {
  if (!gST->ConOut || !gST->ConIn) return;
  SetScreenTextMode();
  ClearGraphicsScreen();
  ClearTextScreen();
  ResetScreenBuffer();

  for (const BOOT_MENU_ENTRY& Entry : gBootMenuEntries) ShortenName(Entry.Name);
  if (gTop + VisibleCount() > gBootMenuEntries.Size() || gSelected >= gBootMenuEntries.Size()) Select(0);
  DrawString(TITLE_COLUMN, TITLE_FRAME_ROW + 1, u"BBS MENU", EFI_WHITE);
  DrawBoxFrame(FRAME_COLUMN, TITLE_FRAME_ROW, FRAME_WIDTH, TITLE_FRAME_HEIGHT);
  gST->ConOut->SetCursorPosition(gST->ConOut, NAME_COLUMN, FIRST_ROW);

  for (;;) {
    DrawList();
    const EFI_INPUT_KEY Key = WaitForFreshKey();
    if (Key.ScanCode == SCAN_ESC) {
      gBootPopupSelection = 0;
      return InvokeHooks(ORV_HOOK_BOOT_START);
    }
    if (Key.UnicodeChar == CHAR_CARRIAGE_RETURN) {
      gBootPopupSelection = gSelected < gBootMenuEntries.Size() ? gBootMenuEntries[gSelected].EntryIndex : 0;
      return;
    }
    if (Key.ScanCode == SCAN_UP && gSelected > 0) Select(gSelected - 1);
    if (Key.ScanCode == SCAN_DOWN && gSelected + 1 < gBootMenuEntries.Size()) Select(gSelected + 1);
  }
}
