#include "forms/controls/popups/PopupEdit.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/text/TextLayout.h"
#include "forms/controls/base/Drawing.h"
#include "forms/values/Question.h"

ORV_OBJECT_METHODS<PopupEdit> gPopupEditMethods{PopupEdit::DrawPopupEdit, PopupEdit::HandlePopupEditAction};

namespace {

constexpr UINTN Padding = 4;
constexpr UINTN ScreenMargins = 10;
constexpr UINTN SmallestHeight = 3;

}  // namespace

EFI_STATUS PopupEdit::Initialize(const CONTROL_DESCRIPTOR& Source) {
  RETURN_IF_ERROR(Memo::Initialize(Source));
  RETURN_IF_ERROR(SetMaxChars(GetQuestionMaximum(Descriptor)));
  Title = StripAnsiEscapes(GetHiiString(Descriptor.HiiHandle, Descriptor.Prompt).Get());
  WrapTitle = true;

  const UINTN Wanted = std::max(GetStringColumns(Title.Get()), MaxChars()) + Padding;
  Width = std::min(Wanted, gMaxCols - ScreenMargins);
  const UINTN TitleRows = Wanted > Width ? Wanted / Width : 0;
  Height = SmallestHeight + TitleRows + MaxChars() / Width;
  SaveScreen();
  return EFI_SUCCESS;
}

EFI_STATUS PopupEdit::SetMaxChars(UINTN Count) {
  Text = SecretText{Count};
  Backup = SecretText{Count};
  return Text && Backup ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

PoolString PopupEdit::EchoText() const {
  if (!Hidden) return StripAnsiEscapes(Text.Get());
  PoolString Stars = AllocArray<CHAR16>(GetText().size() + 1);
  if (Stars) std::fill_n(Stars.Get(), GetText().size(), u'*');
  return Stars;
}

// Text that needs more rows than the box has shows its end, where the typing happens.
EFI_STATUS PopupEdit::DrawPopupEdit(PopupEdit& Edit) {
  Edit.Memo::Draw();
  const UINTN Left = Edit.Left + 1, Columns = Edit.Width - 2;
  const UINTN Rows = Edit.MaxChars() / Edit.Width + 1, FirstRow = Edit.Top + Edit.Height - 1 - Rows;
  for (UINTN Row = 0; Row < Rows; ++Row) DrawRepeated(Left, FirstRow + Row, u' ', Columns, Edit.Attribute());

  const PoolString Echo = Edit.EchoText();
  UINT16 Lines = 0;
  const PoolString Wrapped = Echo ? WrapText(Echo.Get(), Columns, &Lines) : nullptr;
  if (!Wrapped) return EFI_OUT_OF_RESOURCES;

  Edit.CursorColumn = Left;
  Edit.CursorRow = FirstRow;
  UINTN ToSkip = CellsLeft(Lines, Rows), NextRow = FirstRow;
  ForEachLine(Wrapped.Get(), [&](const CHAR16* Line) {
    if (std::exchange(ToSkip, CellsLeft(ToSkip, 1)) > 0) return;
    Edit.CursorRow = NextRow++;
    Edit.CursorColumn = Left + GetStringColumns(Line);
    DrawString(Left, Edit.CursorRow, Line, Edit.Attribute());
  });
  if (Edit.CursorColumn == Left + Columns && NextRow < FirstRow + Rows) {
    Edit.CursorColumn = Left;
    Edit.CursorRow = NextRow;
  }
  return EFI_SUCCESS;
}

void PopupEdit::BeginChange() {
  if (!std::exchange(Modified, true)) std::copy_n(Text.Get(), MaxChars(), Backup.Get());
}

void PopupEdit::Type(const EXTENDED_KEY_DATA& Key) {
  if (Key.IsEmpty() || (Key.UnicodeChar == CHAR_NULL && Key.IsLockKey())) return;
  const UINTN Length = GetText().size();
  const bool Allowed = Hidden ? IsPrintableAscii(Key.UnicodeChar) : Key.UnicodeChar >= u' ';
  if (!Allowed || Length == MaxChars()) return InvokeHooks(ORV_HOOK_INVALID_INPUT);
  BeginChange();
  Text.Get()[Length] = Key.UnicodeChar;
  Text.Get()[Length + 1] = CHAR_NULL;
}

void PopupEdit::Finish(bool Accept) {
  if (std::exchange(Modified, false) && !Accept) std::copy_n(Backup.Get(), MaxChars(), Text.Get());
  Accepted = Accept;
  if (Accept) {
    NotifyValue(BytesAt(Text.Get(), MaxChars() * sizeof(CHAR16)));
  } else {
    NotifyCancelled();
  }
}

EFI_STATUS PopupEdit::HandlePopupEditAction(PopupEdit& Edit, ORV_INPUT_EVENT& Event) {
  if (!Event.IsKey() && !Event.IsMouse()) return EFI_UNSUPPORTED;
  ORV_ACTION Action = Event.Action();
  const bool IsClick = Event.IsMouse() && (Action == ORV_ACTION_CLICK || Action == ORV_ACTION_SELECT);
  if (IsClick && !Edit.Contains(Event.Mouse)) Action = ORV_ACTION_ABORT;

  switch (Action) {
    case ORV_ACTION_LEFT:
    case ORV_ACTION_RIGHT:
    case ORV_ACTION_UP:
    case ORV_ACTION_DOWN:
    case ORV_ACTION_NEXT: break;
    case ORV_ACTION_SELECT:
    case ORV_ACTION_ABORT: Edit.Finish(Action == ORV_ACTION_SELECT); break;
    case ORV_ACTION_BACKSPACE:
      if (Edit.GetText().empty()) break;
      Edit.BeginChange();
      Edit.Text.Get()[Edit.GetText().size() - 1] = CHAR_NULL;
      break;
    default:
      if (Event.IsKey()) Edit.Type(Event.Key);
  }
  Edit.Draw();
  return EFI_SUCCESS;
}

bool PopupEdit::RunPopupEdit() {
  const CursorKeeper Cursor;
  ActionReader Reader;
  Draw();
  for (Accepted.reset(); !Accepted;) {
    FlushTextScreen();
    ShowCursorAt(CursorColumn, CursorRow, Attribute());
    while (!Reader.GetNextAction() || Reader.IsTick()) continue;
    HandleAction(Reader);
  }
  return *Accepted;
}
