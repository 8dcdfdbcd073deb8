#include "forms/controls/questions/PopupString.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "engine/post/Boxes.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/controls/base/Drawing.h"
#include "forms/controls/popups/PopupEdit.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "strings/Boxes.h"

namespace {

ByteSpan StoredBytesOf(const SecretText& Value) {
  return {reinterpret_cast<UINT8*>(Value.Get()), Value.Field().size_bytes() - sizeof(CHAR16)};
}

}  // namespace

PopupString::PopupString() { SetAttributes(Colors.NormalForeground, Colors.NormalBackground); }

SecretText PopupString::ReadValue() const {
  SecretText Value{GetQuestionWidth(Descriptor) / sizeof(CHAR16)};
  if (Value) ReadControlValue(Descriptor, StoredBytesOf(Value));
  return Value;
}

EFI_STATUS PopupString::Draw() {
  const CONDITION_STATE State = EvaluateControlCondition(Descriptor);
  if (State != COND_NONE && State != COND_GRAYOUT) return EFI_UNSUPPORTED;
  const PoolString Prompt = GetHiiString(Descriptor.HiiHandle, Descriptor.Prompt);
  const SecretText Value = ReadValue();
  if (!Prompt || !Value) return EFI_OUT_OF_RESOURCES;

  const UINT8 Focused = Colors.FocusedForeground | Colors.FocusedBackground;
  UINT8 ValueColors = HasFocus ? Focused : Attribute();
  UINT8 PromptColors = (HasFocus ? Colors.FocusedPromptForeground : Colors.PromptForeground) | Background;
  if (HasFocus && Value.View().empty()) PromptColors = Focused;
  if (State == COND_GRAYOUT) PromptColors = ValueColors = EFI_DARKGRAY | Background;

  const UINTN PromptCells = CellsLeft(PromptWidth, Left), ValueCells = CellsLeft(Width, PromptWidth);
  if (Height > 1) {
    DrawWrappedText(Left, Top, PromptCells, Height, Prompt.Get(), PromptColors);
    DrawWrappedText(Left + PromptWidth, Top, ValueCells, Height, Value.Get(), ValueColors);
  } else {
    DrawString(Left, Top, CutText(Prompt.Get(), PromptCells).Get(), PromptColors);
    DrawString(Left + PromptWidth, Top, ShortenText(Value.Get(), ValueCells).Get(), ValueColors);
  }
  MarkDirty();
  return EFI_SUCCESS;
}

UINTN PopupString::GetControlHeight(FRAME_COLUMNS Frame) {
  const PoolString Prompt = GetHiiString(Descriptor.HiiHandle, Descriptor.Prompt);
  return std::max({CountWrappedLines(ReadValue().Get(), CellsLeft(ControlWidthIn(Frame), PromptWidth)),
                   CountWrappedLines(Prompt.Get(), CellsLeft(PromptWidth, Frame.Left + gPromptMargin)), UINTN{1}});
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

EFI_STATUS PopupString::Commit(const SecretText& Value) {
  // The driver may rebuild the page, and this control with it.
  const CONTROL_DESCRIPTOR Question = Descriptor;
  SaveCallbackOldValue(&Question);
  NotifyValue(StoredBytesOf(Value));
  if (!Question.Has(CONTROL_FLAG_CALLBACK)) return EFI_SUCCESS;
  const EFI_STATUS Status = InvokeControlCallback(Question, EFI_BROWSER_ACTION_CHANGING);
  return EFI_ERROR(Status) && Status != EFI_UNSUPPORTED ? EFI_ABORTED : EFI_SUCCESS;
}

EFI_STATUS PopupString::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Event.IsTick()) return IsRefreshDue() ? ReloadControlValue(Descriptor) : EFI_UNSUPPORTED;
  if (Descriptor.Has(CONTROL_FLAG_READ_ONLY) || !IsSelectedBy(Event)) return EFI_UNSUPPORTED;

  SecretText Value = ReadValue();
  if (!Value) return EFI_OUT_OF_RESOURCES;
  if (!EditStringValue(Value)) return EFI_SUCCESS;
  if (Value.View().size() >= GetQuestionMinimum(Descriptor)) return Commit(Value);
  ShowIfrMessageBox({.TitleToken = STR_ERROR, .TextToken = STR_INVALID_INPUT_RANGE}, MESSAGE_BOX_OK);
  return EFI_ABORTED;
}
