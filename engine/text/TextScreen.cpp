// The screen image's life, and its way to the console.
#include "engine/text/TextScreen.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/text/TextLayout.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/SystemTable.h"

PoolPtr<SCREEN_BUFFER> gScreen;
UINTN gMaxRows = MAX_SCREEN_ROWS;
UINTN gMaxCols = MAX_SCREEN_COLUMNS;

namespace {

constexpr UINT8 BLANK_ATTRIBUTE = EFI_TEXT_ATTR(EFI_LIGHTGRAY, EFI_BLACK);
constexpr UINTN FALLBACK_ROWS = 24;
constexpr UINTN FALLBACK_COLUMNS = 80;

// Up to this many unchanged cells are cheaper to send again than to step over.
constexpr UINTN SKIP_THRESHOLD = 10;

// Of cells or rows; End is the first one outside.
struct RANGE {
  UINTN Start = 0;
  UINTN End = 0;

  bool Empty() const { return End <= Start; }
};

// What the console shows.
PoolPtr<SCREEN_BUFFER> gFlushedScreen;
RANGE gDirtyRows;

bool IsChanged(UINTN Cell) {
  return gScreen->Attribute[Cell] != gFlushedScreen->Attribute[Cell] ||
         gScreen->Character[Cell] != gFlushedScreen->Character[Cell];
}

UINTN NextGlyph(UINTN Cell) { return Cell + GetGlyphCells(gScreen->Character[Cell]); }

// From the first changed cell to the last.
RANGE ChangedCells(RANGE Cells) {
  while (!Cells.Empty() && !IsChanged(Cells.Start)) ++Cells.Start;
  while (!Cells.Empty() && !IsChanged(Cells.End - 1)) --Cells.End;
  return Cells;
}

// The cells of one attribute at the start of Cells.
RANGE FirstRun(RANGE Cells) {
  UINTN End = Cells.Start;
  while (End < Cells.End && gScreen->Attribute[End] == gScreen->Attribute[Cells.Start]) End = NextGlyph(End);
  return {Cells.Start, std::min(End, Cells.End)};
}

// The run without a long unchanged head or tail.
RANGE WorthSending(RANGE Run) {
  if (Run.End - Run.Start <= SKIP_THRESHOLD) return Run;
  const RANGE Changed = ChangedCells(Run);
  if (Changed.Empty()) return {};
  if (Changed.Start - Run.Start > SKIP_THRESHOLD) {
    while (Run.Start < Changed.Start) Run.Start = NextGlyph(Run.Start);
  }
  if (Run.End - Changed.End > SKIP_THRESHOLD) Run.End = Changed.End;
  return Run;
}

// Remembers the console's attribute and cursor, so that neither is set needlessly.
class ConsoleWriter {
 public:
  explicit ConsoleWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Output) : Console(Output) {}

  void SendRow(RANGE Row) {
    if (ChangedCells(Row).Empty()) return;
    Console->EnableCursor(Console, false);
    MoveTo(Row.Start);
    while (!Row.Empty()) {
      const RANGE Run = FirstRun(Row);
      SendRun(WorthSending(Run));
      Row.Start = Run.End;
    }
  }

 private:
  void MoveTo(UINTN Cell) {
    Console->SetCursorPosition(Console, Cell % gMaxCols, Cell / gMaxCols);
    Cursor = Cell;
  }

  void SendRun(RANGE Run) {
    if (Run.Empty()) return;
    if (const UINT8 Wanted = gScreen->Attribute[Run.Start]; std::exchange(Attribute, Wanted) != Wanted) {
      Console->SetAttribute(Console, Wanted);
    }
    if (Cursor != Run.Start) MoveTo(Run.Start);
    while (Cursor < Run.End) SendGlyphsOfOneWidth(Run.End);
  }

  // A console advances two columns only for glyphs that are marked as wide.
  void SendGlyphsOfOneWidth(UINTN End) {
    const bool Wide = IsWideGlyph(gScreen->Character[Cursor]);
    CHAR16 Text[MAX_SCREEN_COLUMNS + 3] = {};  // with two markers and the terminator
    UINTN Length = 0;
    if (Wide) Text[Length++] = WIDE_CHAR;
    while (Cursor < End && Length < MAX_SCREEN_COLUMNS && IsWideGlyph(gScreen->Character[Cursor]) == Wide) {
      Text[Length++] = gScreen->Character[std::exchange(Cursor, NextGlyph(Cursor))];
    }
    if (Wide) Text[Length] = NARROW_CHAR;
    Console->OutputString(Console, Text);
  }

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console;
  UINTN Attribute = ~UINTN{0};
  UINTN Cursor = 0;
};

}  // namespace

EFI_STATUS AllocateScreenBuffers() {
  if (!gFlushedScreen) gFlushedScreen = MakePool<SCREEN_BUFFER>();
  if (!gScreen) gScreen = MakePool<SCREEN_BUFFER>();
  if (!gScreen || !gFlushedScreen) return EFI_OUT_OF_RESOURCES;
  ForgetFlushedScreen();
  ResetScreenBuffer();
  return EFI_SUCCESS;
}

void ResetScreenBuffer() {
  gScreen->Attribute.fill(BLANK_ATTRIBUTE);
  gScreen->Character.fill(u' ');
}

void ClearTextScreen() {
  ResetScreenBuffer();
  MarkAllRowsDirty();
  const auto Console = gST->ConOut;
  if (!Console) return;
  Console->EnableCursor(Console, false);
  Console->SetAttribute(Console, BLANK_ATTRIBUTE);
  Console->ClearScreen(Console);
  // Otherwise what is drawn again at its old place would count as still being shown.
  ForgetFlushedScreen();
}

PoolPtr<SCREEN_BUFFER> SaveTextScreen() { return MakePool<SCREEN_BUFFER>(*gScreen); }

void RestoreTextScreen(PoolPtr<SCREEN_BUFFER> Saved) {
  if (!Saved) return;
  *gScreen = *Saved;
  ForgetFlushedScreen();
  MarkAllRowsDirty();
  FlushTextScreen();
}

void MarkRowsDirty(UINTN First, UINTN Last) {
  const RANGE Rows{std::min(First, Last), std::min(std::max(First, Last), SCREEN_CELLS) + 1};
  if (gDirtyRows.Empty()) gDirtyRows = Rows;
  gDirtyRows = {std::min(gDirtyRows.Start, Rows.Start), std::max(gDirtyRows.End, Rows.End)};
}

void MarkAllRowsDirty() { MarkRowsDirty(0, gMaxRows - 1); }

void ForgetFlushedScreen() {
  gFlushedScreen->Attribute.fill(0);
  gFlushedScreen->Character.fill(0);
}

bool IsWideGlyphShownAt(UINTN Cell) {
  return Cell < SCREEN_CELLS && gFlushedScreen->Character[Cell] != 0 && IsWideGlyph(gFlushedScreen->Character[Cell]);
}

void FlushTextScreen() {
  if (!gST->ConOut) return;
  const RANGE Rows = std::exchange(gDirtyRows, {});
  // A console scrolls when its very last cell is written.
  const UINTN Limit = std::min(gMaxRows * gMaxCols - 1, SCREEN_CELLS);

  ConsoleWriter Writer{gST->ConOut};
  for (UINTN Row = Rows.Start; Row < std::min(Rows.End, gMaxRows); ++Row) {
    const RANGE Cells{Row * gMaxCols, std::min((Row + 1) * gMaxCols, Limit)};
    Writer.SendRow(Cells);
    for (UINTN Cell = Cells.Start; Cell < Cells.End; ++Cell) {
      gFlushedScreen->Attribute[Cell] = gScreen->Attribute[Cell];
      gFlushedScreen->Character[Cell] = gScreen->Character[Cell];
    }
  }
}

void SetScreenTextMode() {
  const auto Console = gST->ConOut;
  if (!Console) return;
  Console->Reset(Console, false);
  for (INT32 Mode = 0; Mode < Console->Mode->MaxMode; ++Mode) {
    UINTN Columns, Rows;
    if (EFI_ERROR(Console->QueryMode(Console, Mode, &Columns, &Rows)) || Columns != gMaxCols || Rows != gMaxRows)
      continue;
    if (!EFI_ERROR(Console->SetMode(Console, Mode))) return;
    break;
  }
  UseFallbackTextSize();
  Console->SetMode(Console, 0);
}

void UseFallbackTextSize() {
  gMaxRows = FALLBACK_ROWS;
  gMaxCols = FALLBACK_COLUMNS;
}
