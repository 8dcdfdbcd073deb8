#include "forms/controls/questions/PopupString.h"

#include <algorithm>

#include "forms/controls/base/Drawing.h"
#include "forms/controls/popups/PopupEdit.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "strings/Boxes.h"

void PopupString::DrawRow() {
  const SecretText Value = ReadControlText(Descriptor);
  // An empty value has nothing that could show the focus.
  DrawPrompt(HasFocus && Value.View().empty() ? ValueAttribute() : PromptAttribute());
  const PoolString Shortened = Height > 1 ? nullptr : ShortenText(Value.Get(), ValueCells());
  DrawField(ValueColumn(), ValueCells(), Shortened ? Shortened.Get() : Value.Get(), ValueAttribute());
}

UINTN PopupString::GetControlHeight(FRAME_COLUMNS Frame) {
  return std::max(CountValueLines(ReadControlText(Descriptor).Get(), Frame), PageRow::GetControlHeight(Frame));
}

bool PopupString::EditStringValue(SecretText& Value) const {
  PopupEdit Edit;
  if (EFI_ERROR(Edit.Initialize(Descriptor))) return false;
  Edit.SetText(Value.View());
  if (!Edit.RunPopupEdit()) return false;
  std::fill(Value.Field().begin(), Value.Field().end(), CHAR_NULL);
  CopyText(Value.Field(), Edit.GetText());
  return true;
}

EFI_STATUS PopupString::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Event.IsTick()) return HandleTick();
  if (Descriptor.Has(CONTROL_FLAG_READ_ONLY) || !IsSelectedBy(Event)) return EFI_UNSUPPORTED;

  SecretText Value = ReadControlText(Descriptor);
  if (!Value) return EFI_OUT_OF_RESOURCES;
  if (!EditStringValue(Value)) return EFI_SUCCESS;
  if (Value.View().size() < GetQuestionMinimum(Descriptor)) {
    ShowError(STR_INVALID_INPUT_RANGE);
    return EFI_ABORTED;
  }
  return CommitValue(BytesAt(Value.Get(), GetQuestionWidth(Descriptor))).Refused() ? EFI_ABORTED : EFI_SUCCESS;
}
