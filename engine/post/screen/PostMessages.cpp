#include "engine/post/screen/PostMessages.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Text.h"
#include "platform/uefi/Console.h"

namespace {

constexpr UINTN InitialBottom = 24;
constexpr UINTN InitialRight = 80;
constexpr UINT8 BlankAttribute = EFI_TEXT_ATTR(EFI_LIGHTGRAY, EFI_BLACK);

struct POST_MESSAGE_AREA {
  UINTN Top = 0;
  UINTN Bottom = MAX_SCREEN_ROWS;      // the last row that scrolls
  UINTN Right = MAX_SCREEN_COLUMNS;    // the first column outside
  UINTN Columns = MAX_SCREEN_COLUMNS;  // the length of the rows as they were written
  bool Shown = false;
} gArea;

UINTN RowStart(UINTN Row) { return Row * gMaxCols; }

// The two ranges may overlap. What lies beyond the buffer is left out.
void MoveCells(UINTN To, UINTN From, UINTN Count) {
  if (std::max(To, From) >= SCREEN_CELLS) return;
  Count = std::min(Count, SCREEN_CELLS - std::max(To, From));
  memmove(&gScreen->Attribute[To], &gScreen->Attribute[From], Count);
  memmove(&gScreen->Character[To], &gScreen->Character[From], Count * sizeof(CHAR16));
}

void BlankCells(UINTN First, UINTN Count, UINT8 Attribute = 0) {
  for (UINTN Cell = First; Cell < std::min(First + Count, SCREEN_CELLS); ++Cell) {
    gScreen->Character[Cell] = u' ';
    if (Attribute) gScreen->Attribute[Cell] = Attribute;
  }
}

void ScrollPostMessageArea() {
  if (gArea.Top >= gArea.Bottom) return;
  for (UINTN Row = gArea.Top; Row < gArea.Bottom; ++Row) MoveCells(RowStart(Row), RowStart(Row + 1), gArea.Right);
  BlankCells(RowStart(gArea.Bottom), gArea.Right);
}

// Draws at the cursor what fits before Limit or the next line break, and returns how many characters that was.
UINTN DrawSegment(const CHAR16* Text, UINTN Limit) {
  POST_MESSAGE_CURSOR& Cursor = gPostMsgCursor;
  const TextView Line = ViewOf(Text).substr(0, ViewOf(Text).find_first_of(u"\r\n"));
  const PoolString Segment = DuplicateText(Line);
  if (!Segment) return Line.size();

  const UINTN Count = GetFittingCharCount(Segment.Get(), Limit - std::min(Cursor.Column, Limit));
  if (Count == 0 && Cursor.Column == 0) return Line.size();  // it would not fit the next row either
  Segment[Count] = CHAR_NULL;
  DrawString(Cursor.Column, Cursor.Row, Segment.Get(), Cursor.Attribute);
  Cursor.Column += GetStringColumns(Segment.Get());
  return Count;
}

// A lone carriage return stays on its row; a line feed or a wrap goes to the next.
const CHAR16* BreakLine(const CHAR16* Text) {
  const bool Return = *Text == CHAR_CARRIAGE_RETURN;
  if (Return) ++Text;
  const bool Feed = *Text == CHAR_LINEFEED;
  if (Feed) ++Text;
  gPostMsgCursor.Column = 0;
  if (Feed || !Return) ++gPostMsgCursor.Row;
  return Text;
}

void ScrollIfBelow(UINTN LastRow) {
  if (gPostMsgCursor.Row <= LastRow) return;
  ScrollPostMessageArea();
  gPostMsgCursor.Row = LastRow;
}

// Rows that hold text: those above the cursor, and its own once a line has begun there.
UINTN WrittenRowsEnd() { return gPostMsgCursor.Row + (gPostMsgCursor.Column > 0); }

// Lays the first rows out again from rows of From cells into rows of To. A narrower row loses what lay beyond its end.
void RepackRows(UINTN From, UINTN To, UINTN Rows) {
  if (To < From) {
    for (UINTN Row = 0; Row < Rows; ++Row) MoveCells(Row * To, Row * From, To);
    BlankCells(Rows * To, Rows * (From - To));
    return;
  }
  for (UINTN Row = Rows; Row-- > 0;) {
    MoveCells(Row * To, Row * From, From);
    BlankCells(Row * To + From, To - From);
  }
}

// The console may tell its text mode only when the screen comes up, or not at all, long after the first messages. Until
// the area is shown, what it holds follows the width in use.
void FollowTextWidth() {
  if (gArea.Shown || gArea.Columns == gMaxCols) return;
  POST_MESSAGE_CURSOR& Cursor = gPostMsgCursor;
  RepackRows(gArea.Columns, gMaxCols, WrittenRowsEnd());
  gArea.Columns = gMaxCols;
  gArea.Right = std::min(gArea.Right, gMaxCols);
  Cursor.Column = std::min(Cursor.Column, gMaxCols);
}

void MoveWrittenRowsTo(UINTN TopRow) {
  const UINTN End = WrittenRowsEnd(), Rows = std::min(End, gMaxRows - TopRow);
  const UINTN Begun = End - gPostMsgCursor.Row;  // the cursor stays on its row's line
  MoveCells(RowStart(TopRow), RowStart(End - Rows), RowStart(Rows));
  BlankCells(0, RowStart(TopRow), BlankAttribute);
  gArea.Top = TopRow;
  gPostMsgCursor.Row = TopRow + Rows - Begun;
}

}  // namespace

void InitPostMessageArea() {
  gArea = {.Bottom = InitialBottom, .Right = InitialRight, .Columns = gMaxCols};
  gPostMsgCursor.Column = gPostMsgCursor.Row = 0;
}

void PrintPostMessage(const CHAR16* Message, bool NewLine) {
  if (!Message) return;
  FollowTextWidth();
  POST_MESSAGE_CURSOR& Cursor = gPostMsgCursor;
  if (NewLine && Cursor.Row > gArea.Bottom) {
    ScrollIfBelow(gArea.Bottom);
    Cursor.Column = 0;
  }
  do {
    if (NewLine) ScrollIfBelow(gMaxRows - 1);
    Message += DrawSegment(Message, NewLine ? gArea.Right : gMaxCols);
    if (*Message) Message = BreakLine(Message);
  } while (*Message);

  if (gArea.Shown) {
    MarkRowsDirty(std::min(gArea.Top, Cursor.Row), Cursor.Row);
    FlushTextScreen();
  }
  if (NewLine) {
    Cursor.Column = 0;
    Cursor.Row = std::min(Cursor.Row + 1, gMaxRows);
  } else {
    ScrollIfBelow(gArea.Bottom);
  }
}

void ShowPostMessageArea(UINTN TopRow) {
  FollowTextWidth();
  if (!gArea.Shown) {
    MoveWrittenRowsTo(std::min(TopRow, gMaxRows - 1));
    gArea.Bottom = std::min(gArea.Bottom, gMaxRows);
    gArea.Right = std::min(gArea.Right, gMaxCols);
    gArea.Shown = true;
  }
  if (WrittenRowsEnd() <= gArea.Top) return;
  MarkRowsDirty(gArea.Top, WrittenRowsEnd() - 1);
  FlushTextScreen();
}
