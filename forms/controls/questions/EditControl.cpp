#include "forms/controls/questions/EditControl.h"

#include <algorithm>

#include "engine/text/TextScreen.h"
#include "forms/controls/base/Drawing.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"

namespace {

// Room for the longest number of that many bytes, with its sign.
constexpr UINTN CharsForWidth(UINTN Bytes) { return Bytes == 1 ? 4 : 3 * Bytes; }

constexpr UINTN RightMargin = 2;

}  // namespace

EFI_STATUS EditControl::Initialize(const CONTROL_DESCRIPTOR& Source) {
  RETURN_IF_ERROR(PageRow::Initialize(Source));
  const UINTN Bytes = GetQuestionWidth(Descriptor);
  Text = SecretText{CharsForWidth(Bytes)};
  Backup = SecretText{CharsForWidth(Bytes)};
  if (!Text || !Backup) return EFI_OUT_OF_RESOURCES;
  ReadControlValue(Descriptor, {reinterpret_cast<UINT8*>(Text.Get()), Bytes});
  return EFI_SUCCESS;
}

EFI_STATUS EditControl::SetFocus(bool Focus) {
  if (!Focus) PopupOpen = false;
  return PageRow::SetFocus(Focus);
}

void EditControl::DrawRow() {
  DrawPrompt();
  const UINTN Cells = std::min(MaxChars(), CellsLeft(ValueCells(), RightMargin));
  const UINT8 Focused = (PopupOpen ? Colors.EditForeground : Colors.FocusedForeground) | Colors.EditBackground;
  const UINT8 Shown = UnlessGreyed(HasFocus ? Focused : Attribute());
  DrawRepeated(ValueColumn(), Top, u' ', Cells, Shown);
  if (Descriptor.QuestionIfr.Code() == EFI_IFR_PASSWORD_OP) {
    DrawRepeated(ValueColumn(), Top, u'*', std::min(Text.View().size(), Cells), Shown);
  } else {
    DrawString(ValueColumn(), Top, CutText(Text.Get(), ValueCells()).Get(), Shown);
  }
}

void EditControl::BeginEditing() {
  if (!std::exchange(PopupOpen, true)) std::copy_n(Text.Get(), MaxChars(), Backup.Get());
}

void EditControl::CancelEditing() {
  if (std::exchange(PopupOpen, false)) std::copy_n(Backup.Get(), MaxChars(), Text.Get());
}

// The first character replaces what the field showed.
bool EditControl::TypeCharacter(const EXTENDED_KEY_DATA& Key) {
  const UINTN Length = PopupOpen ? Text.View().size() : 0;
  if (Key.ScanCode != SCAN_NULL || Descriptor.ControlType != CONTROL_TYPE_NUMERIC || Length == MaxChars()) return false;
  BeginEditing();
  Text.Get()[Length] = Key.UnicodeChar;
  Text.Get()[Length + 1] = CHAR_NULL;
  return true;
}

bool EditControl::RemoveLastCharacter() {
  if (Text.View().empty()) return false;
  BeginEditing();
  Text.Get()[Text.View().size() - 1] = CHAR_NULL;
  return true;
}

EFI_STATUS EditControl::HandleAction(ORV_INPUT_EVENT& Event) {
  if (!Event.IsKey()) return EFI_UNSUPPORTED;
  switch (const ORV_ACTION Action = Event.Action()) {
    case ORV_ACTION_LEFT:
    case ORV_ACTION_RIGHT: return PopupOpen ? EFI_SUCCESS : EFI_UNSUPPORTED;
    case ORV_ACTION_SELECT:
      NotifyValue(BytesAt(Text.Get(), GetQuestionWidth(Descriptor)));
      PopupOpen = false;
      return Draw();
    case ORV_ACTION_BACKSPACE: return RemoveLastCharacter() ? Draw() : EFI_UNSUPPORTED;
    case ORV_ACTION_ABORT:
    case ORV_ACTION_UP:
    case ORV_ACTION_DOWN:
      if (!PopupOpen) return EFI_UNSUPPORTED;
      CancelEditing();
      Draw();
      return Action == ORV_ACTION_ABORT ? EFI_SUCCESS : EFI_UNSUPPORTED;
    default: return TypeCharacter(Event.Key) ? Draw() : EFI_UNSUPPORTED;
  }
}
