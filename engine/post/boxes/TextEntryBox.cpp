// The box with one line of prompt and field for each of the caller's items.
#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "forms/controls/base/Drawing.h"
#include "forms/controls/popups/PopupEdit.h"
#include "platform/base/Scope.h"

namespace {

constexpr UINTN Margin = 4;
constexpr UINTN PromptGap = 2;
constexpr UINTN Brackets = 2;

// A popup edit as one line of the box: its title is the prompt.
EFI_STATUS DrawTextEntryField(PopupEdit& Field) {
  const UINTN PromptWidth = GetStringColumns(Field.Title.Get());
  DrawString(Field.Left - PromptGap - PromptWidth, Field.Top, Field.Title.Get(), Field.Attribute());
  DrawString(Field.Left, Field.Top, u"[", Field.Attribute());
  DrawString(Field.Left + Field.MaxChars() + 1, Field.Top, u"]", Field.Attribute());

  const UINT8 Colors = Field.HasFocus ? HIGHLIGHT_ATTRIBUTE : Field.Attribute();
  DrawRepeated(Field.Left + 1, Field.Top, u' ', Field.MaxChars(), Colors);
  DrawString(Field.Left + 1, Field.Top, CutText(Field.EchoText().Get(), Field.MaxChars()).Get(), Colors);
  Field.MarkDirty();
  return EFI_SUCCESS;
}

class TextEntryBox : public Memo {
 public:
  TextEntryBox(std::span<TEXT_INPUT_ITEM> Entries, TEXT_INPUT_VALIDATOR Check) : Items(Entries), Validator(Check) {}

  EFI_STATUS Open(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken);
  EFI_STATUS Run();
  EFI_STATUS Draw() override;

 private:
  EFI_STATUS AddField(EFI_HII_HANDLE HiiHandle, const TEXT_INPUT_ITEM& Item);
  bool Accepts(CHAR16 Character) const;
  void HandleKey(ORV_INPUT_EVENT& Event);

  std::span<TEXT_INPUT_ITEM> Items;
  TEXT_INPUT_VALIDATOR Validator;
  Vector<PoolPtr<PopupEdit>> Fields;
  UINTN FieldColumn = 0;
  UINTN Current = 0;
  std::optional<EFI_STATUS> Result;
};

EFI_STATUS TextEntryBox::AddField(EFI_HII_HANDLE HiiHandle, const TEXT_INPUT_ITEM& Item) {
  if (!Item.Buffer || Item.MaxSize == 0) return EFI_INVALID_PARAMETER;
  PoolPtr<PopupEdit> Field{new PopupEdit};
  if (!Field) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(Field->SetMaxChars(Item.MaxSize));
  Field->SetText(ViewOfField({Item.Buffer, Item.MaxSize}));
  Field->SetDimensions(Item.MaxSize + Brackets, 1);
  Field->Hidden = Item.Hidden == 1;
  Field->Title = GetHiiString(HiiHandle, Item.PromptToken);
  return Fields.Append(std::move(Field)) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS TextEntryBox::Open(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken) {
  UINTN PromptWidth = 0, FieldWidth = 0;
  for (const TEXT_INPUT_ITEM& Item : Items) {
    RETURN_IF_ERROR(AddField(HiiHandle, Item));
    PromptWidth = std::max(PromptWidth, GetStringColumns(Fields.Last()->Title.Get()));
    FieldWidth = std::max(FieldWidth, Fields.Last()->Width);
  }
  if (TitleToken != INVALID_STRING_ID) Title = GetHiiString(HiiHandle, TitleToken);

  SetDimensions(Margin + PromptWidth + PromptGap + FieldWidth + Margin, Items.size() + 2);
  FieldColumn = Margin + PromptWidth + PromptGap;
  if (const UINTN TitleWidth = GetStringColumns(Title.Get()); TitleWidth + Margin > Width) {
    Width = TitleWidth + 2 * Margin;
    FieldColumn = PromptWidth + (Width - FieldWidth - PromptWidth) / 2;
  }
  if (Width > gMaxCols - 2 || Height > gMaxRows - 2) return EFI_UNSUPPORTED;
  SaveScreen();
  return EFI_SUCCESS;
}

EFI_STATUS TextEntryBox::Draw() {
  Memo::Draw();
  for (UINTN Index = 0; Index < Fields.Size(); ++Index) {
    Fields[Index]->SetPosition(Left + FieldColumn, Top + 1 + Index);
    Fields[Index]->SetFocus(Index == Current);
    Fields[Index]->Draw();
  }
  return EFI_SUCCESS;
}

bool TextEntryBox::Accepts(CHAR16 Character) const {
  switch (Items[Current].Type) {
    case TEXT_INPUT_DIGITS: return IsAsciiDigit(Character);
    case TEXT_INPUT_LETTERS: return IsAsciiLetter(Character);
    case TEXT_INPUT_LETTERS_AND_DIGITS: return IsAsciiLetter(Character) || IsAsciiDigit(Character);
    case TEXT_INPUT_VALIDATED: {
      const SecretText Text{Fields[Current]->GetText()};
      return !Validator || (Text && Validator(Current, Character, Text.Get()));
    }
    default: return true;
  }
}

void TextEntryBox::HandleKey(ORV_INPUT_EVENT& Event) {
  const UINTN Last = Fields.Size() - 1;
  switch (Event.Action()) {
    case ORV_ACTION_UP:
      if (Current > 0) --Current;
      break;
    case ORV_ACTION_SELECT:
      if (Current == Last) Result = EFI_SUCCESS;
      [[fallthrough]];
    case ORV_ACTION_DOWN:
    case ORV_ACTION_NEXT:
      if (Current < Last) ++Current;
      break;
    case ORV_ACTION_HOME: Current = 0; break;
    case ORV_ACTION_END: Current = Last; break;
    case ORV_ACTION_ABORT: Result = EFI_ABORTED; break;
    default:
      if (Event.Key.UnicodeChar < u' ' || Accepts(Event.Key.UnicodeChar)) Fields[Current]->HandleAction(Event);
  }
}

EFI_STATUS TextEntryBox::Run() {
  const ScopedValue Inline{gPopupEditMethods.Draw, DrawTextEntryField};
  ActionReader Reader;
  while (!Result) {
    Draw();
    FlushTextScreen();
    const PopupEdit& Field = *Fields[Current];
    ShowCursorAt(Field.Left + 1 + Field.GetText().size(), Field.Top, Field.Attribute());
    while (!Reader.GetNextAction() || !Reader.IsKey()) continue;
    HandleKey(Reader);
  }
  RETURN_IF_ERROR(*Result);
  for (UINTN Index = 0; Index < Items.size(); ++Index) {
    CopyText({Items[Index].Buffer, Items[Index].MaxSize + 1u}, Fields[Index]->GetText());
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ShowTextEntryBox(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken, TEXT_INPUT_ITEM* Items, UINT16 Count,
                            TEXT_INPUT_VALIDATOR Validator) {
  if (!HiiHandle) return EFI_UNSUPPORTED;
  if (!Items || Count == 0) return EFI_INVALID_PARAMETER;

  const EFI_TPL CallersTpl = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);
  const OnExit BackToCallersTpl{[&] {
    gBS->RaiseTPL(TPL_HIGH_LEVEL);
    gBS->RestoreTPL(CallersTpl);
  }};

  const CursorKeeper Cursor;
  TextEntryBox Box{{Items, Count}, Validator};
  RETURN_IF_ERROR(Box.Open(HiiHandle, TitleToken));
  return Box.Run();
}
