#include "forms/controls/runner/FrameLayout.h"

#include "engine/text/ControlColors.h"
#include "engine/text/TextScreen.h"

namespace {

constexpr UINT8 OnBlue = TextBackground(EFI_BLUE), OnGrey = TextBackground(EFI_LIGHTGRAY);

constexpr FRAME_LAYOUT gFrameLayout80x24{{
    {FRAME_TYPE_TITLE, 80, 1, 0, 0, EFI_WHITE, OnBlue},
    {FRAME_TYPE_MENU_BAR, 80, 1, 1, 0, EFI_LIGHTGRAY, OnBlue},
    {FRAME_TYPE_MAIN, 51, 20, 3, 1, EFI_BLUE, OnGrey},
    {FRAME_TYPE_HELP, 25, 9, 3, 54, EFI_BLUE, OnGrey},
    {FRAME_TYPE_KEY_LEGEND, 25, 9, 13, 54, EFI_BLUE, OnGrey},
    {FRAME_TYPE_STATUS_LINE, 80, 1, 23, 0, EFI_LIGHTGRAY, OnBlue},
}};

constexpr FRAME_LAYOUT gFrameLayout100x31{{
    {FRAME_TYPE_TITLE, 100, 1, 0, 0, EFI_WHITE, OnBlue},
    {FRAME_TYPE_MENU_BAR, 100, 1, 1, 0, EFI_LIGHTGRAY, OnBlue},
    {FRAME_TYPE_MAIN, 64, 26, 3, 1, EFI_BLUE, OnGrey},
    {FRAME_TYPE_HELP, 32, 11, 3, 67, EFI_BLUE, OnGrey},
    {FRAME_TYPE_KEY_LEGEND, 32, 13, 16, 67, EFI_BLUE, OnGrey},
    {FRAME_TYPE_STATUS_LINE, 100, 1, 30, 0, EFI_LIGHTGRAY, OnBlue},
}};

constexpr UINTN WidePromptColumn = 37;

}  // namespace

const FRAME_LAYOUT* gFrameLayout = &gFrameLayout80x24;

void SetBootMenuFrameLayout() {
  SetScreenTextMode();
  const bool IsWide = gMaxCols == MAX_SCREEN_COLUMNS;
  gPromptColumnWidth = IsWide ? WidePromptColumn : NARROW_PROMPT_COLUMN;
  if (IsWide) gFrameLayout = &gFrameLayout100x31;
}
