#include "forms/controls/base/PageRow.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/text/TextScreen.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/controls/base/Drawing.h"
#include "forms/controls/runner/Application.h"
#include "forms/values/Values.h"
#include "strings/Boxes.h"

PageRow::PageRow() { SetAttributes(Colors.NormalForeground, Colors.NormalBackground); }

EFI_STATUS PageRow::Draw() {
  const CONDITION_STATE State = EvaluateControlCondition(Descriptor);
  if (State != COND_NONE && State != COND_GRAYOUT) return EFI_UNSUPPORTED;
  Greyed = State == COND_GRAYOUT;
  DrawRow();
  MarkDirty();
  return EFI_SUCCESS;
}

UINTN PageRow::GetControlHeight(FRAME_COLUMNS Frame) {
  const UINTN Cells = CellsLeft(PromptColumn, Frame.Left + gPromptMargin);
  return std::max<UINTN>(CountWrappedLines(FetchPrompt().Get(), Cells), 1);
}

EFI_STATUS PageRow::HandleTick() {
  if (PopupOpen || IsPageEditing() || !IsRefreshDue()) return EFI_UNSUPPORTED;
  return ReloadControlValue(Descriptor);
}

PoolString PageRow::FetchPrompt() const {
  PoolString Prompt = GetHiiString(Descriptor.HiiHandle, Descriptor.Prompt);
  return Prompt ? std::move(Prompt) : DuplicateText(u" ");
}

UINT8 PageRow::PromptAttribute() const {
  return UnlessGreyed((HasFocus ? Colors.FocusedPromptForeground : Colors.PromptForeground) | Background);
}

UINTN PageRow::ValueCells() const { return CellsLeft(Width, PromptColumn); }

UINTN PageRow::CountValueLines(const CHAR16* Text, FRAME_COLUMNS Frame) const {
  return CountWrappedLines(Text, CellsLeft(ControlWidthIn(Frame), PromptColumn));
}

void PageRow::DrawField(UINTN Column, UINTN Cells, const CHAR16* Text, UINT8 TextAttribute) const {
  if (Height > 1) return DrawWrappedText(Column, Top, Cells, Height, Text, TextAttribute);
  DrawString(Column, Top, CutText(Text, Cells).Get(), TextAttribute);
}

void PageRow::DrawPrompt(UINT8 TextAttribute) const {
  DrawField(Left, CellsLeft(PromptColumn, Left), FetchPrompt().Get(), TextAttribute);
}

PageRow::DRIVER_ANSWER PageRow::CallDriver() {
  if (!Descriptor.Has(CONTROL_FLAG_CALLBACK)) return {};
  const CONTROL_DESCRIPTOR Question = Descriptor;
  const EFI_STATUS Status = InvokeControlCallback(Question, EFI_BROWSER_ACTION_CHANGING);
  return {Status, FindControlOnActivePage(Question) != this};
}

PageRow::DRIVER_ANSWER PageRow::CommitValue(ByteView Value) {
  SaveCallbackOldValue(&Descriptor);
  NotifyValue(Value);
  return CallDriver();
}

void PageRow::ShowError(EFI_STRING_ID Message) {
  ShowIfrMessageBox({.TitleToken = STR_ERROR, .TextToken = Message}, MESSAGE_BOX_OK);
}

UINTN ButtonRow::GetControlHeight(FRAME_COLUMNS Frame) {
  return std::max<UINTN>(CountWrappedLines(FetchPrompt().Get(), ControlWidthIn(Frame)), 1);
}

void ButtonRow::DrawRow() { DrawField(Left, Width, FetchPrompt().Get(), ValueAttribute()); }
