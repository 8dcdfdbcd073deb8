#include "forms/controls/statements/TextControl.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "forms/controls/base/Drawing.h"
#include "forms/values/Question.h"

PoolString TextControl::FetchSecondText() const {
  return GetHiiString(Descriptor.HiiHandle, GetSecondTextToken(Descriptor));
}

UINTN TextControl::SecondTextCells(UINTN RowLeft, UINTN RowWidth) const {
  constexpr UINTN RightMargin = 2;
  return CellsLeft(RowLeft + RowWidth, PromptColumn + RightMargin);
}

void TextControl::DrawRow() {
  DrawPrompt(Attribute());
  DrawField(ValueColumn(), SecondTextCells(Left, Width), FetchSecondText().Get(), Attribute());
}

UINTN TextControl::GetControlHeight(FRAME_COLUMNS Frame) {
  const UINTN Cells = SecondTextCells(Frame.Left + gControlIndent, ControlWidthIn(Frame));
  return std::max(CountWrappedLines(FetchSecondText().Get(), Cells), PageRow::GetControlHeight(Frame));
}

// Taking the tick gets the page drawn again.
EFI_STATUS TextControl::HandleAction(ORV_INPUT_EVENT& Event) {
  return Event.IsTick() && IsRefreshDue() ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
