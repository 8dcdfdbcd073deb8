// The image of the text screen: everything in text mode is drawn here, and a flush sends the console what changed.
#pragma once

#include <array>

#include "platform/base/Pool.h"
#include "platform/uefi/Base.h"

constexpr UINTN MAX_SCREEN_COLUMNS = 100;
constexpr UINTN MAX_SCREEN_ROWS = 31;
constexpr UINTN SCREEN_CELLS = MAX_SCREEN_COLUMNS * MAX_SCREEN_ROWS;

// The cell of column X, row Y is Y * gMaxCols + X. A wide glyph is stored in the first of its two cells.
struct SCREEN_BUFFER {
  std::array<UINT8, SCREEN_CELLS> Attribute;
  std::array<CHAR16, SCREEN_CELLS> Character;
};

extern PoolPtr<SCREEN_BUFFER> gScreen;

// The text size in use. Nothing is drawn or sent beyond the buffer's last cell, whatever they say.
extern UINTN gMaxRows;
extern UINTN gMaxCols;

// Makes the screen blank and the next flush complete.
EFI_STATUS AllocateScreenBuffers();
void ResetScreenBuffer();

// Blanks the image and the console.
void ClearTextScreen();

// Null when memory runs out, which RestoreTextScreen ignores. Restoring redraws the whole console.
PoolPtr<SCREEN_BUFFER> SaveTextScreen();
void RestoreTextScreen(PoolPtr<SCREEN_BUFFER> Saved);

// Drawing marks nothing: callers say which rows the next flush must consider.
void MarkRowsDirty(UINTN First, UINTN Last);
void MarkAllRowsDirty();

// For when something else has drawn on the display: dirty rows are then sent whole.
void ForgetFlushedScreen();
void FlushTextScreen();

// On the console, as of the last flush.
bool IsWideGlyphShownAt(UINTN Cell);

// Selects the console mode of gMaxCols by gMaxRows.
void SetScreenTextMode();

// The text size for when the console cannot be asked or set: 80 by 24.
void UseFallbackTextSize();

// Attribute 0 keeps the cells' attributes. Text may hold colour sequences, and runs on into the next row.
void DrawString(UINTN Column, UINTN Row, const CHAR16* Text, UINT8 Attribute);

enum class TEXT_ALIGNMENT : UINT8 { Center, Left, Right };
void DrawStringAligned(UINTN Start, UINTN End, UINTN Row, TEXT_ALIGNMENT Alignment, const CHAR16* Text,
                       UINT8 Attribute);
void DrawWrappedText(UINTN Column, UINTN Row, UINTN Width, UINTN MaxLines, const CHAR16* Text, UINT8 Attribute);

// Stores the character in bright white.
void HighlightCell(CHAR16 Character, UINTN Cell);

// Never touches the screen's last row or column.
void FillRectangle(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute);
void DrawBoxFrame(UINTN Column, UINTN Row, UINTN Width, UINTN Height);
void DrawBox(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute, bool Framed, bool Shadowed);
