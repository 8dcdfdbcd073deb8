#include "screens/dialogs/PasswordDialog.h"

#include "forms/values/Question.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PasswordChange.h"
#include "screens/run/GraphicalSetup.h"
#include "strings/Boot.h"
#include "strings/Boxes.h"
#include "strings/Dialogs.h"
#include "strings/Post.h"

namespace {

enum : NODE_ID {
  NODE_TITLE = 1,
  NODE_CURRENT_LABEL,
  NODE_CURRENT,
  NODE_NEW_LABEL,
  NODE_NEW,
  NODE_CONFIRMATION_LABEL,
  NODE_CONFIRMATION,
  NODE_OK,
  NODE_CANCEL,
};

// The typed texts live in the tree, which is freed on every way out. The question stays for the pages that follow.
SetupPage gPasswordDialogTree;
CONTROL_DESCRIPTOR gPasswordQuestion;
const AtSetupEnd ForgetQuestion{[] { gPasswordQuestion = {}; }};

class PasswordField final : public SetupItem {
 public:
  PasswordField() : Typed(GetQuestionWidth(gPasswordQuestion) / sizeof(CHAR16)) {}

  VALUE_KIND GetValueKind() const override { return VALUE_KIND_PASSWORD; }
  TypedValue GetValue() override { return TypedValue::FromText(Typed.View()); }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Limits = CQuestionData::Create();
    if (Limits && Typed) Limits->MaxLength = Typed.Field().size() - 1;
    return Limits;
  }

  void OnEvent(WidgetEvent& Event) override {
    if (!Event.Character) return SetupItem::OnEvent(Event);
    const UINTN Length = Typed.View().size();
    if (Event.Code == EventOfKey(ORV_ACTION_BACKSPACE)) {
      if (Length > 0) Typed.Field()[Length - 1] = 0;
    } else if (*Event.Character >= u' ' && *Event.Character <= u'~' && Length + 1 < Typed.Field().size()) {
      Typed.Field()[Length] = *Event.Character;
    } else {
      *Event.Character = 0;
    }
  }

  SecretText Typed;
};

void PasswordDialogCancel() {
  FreeSetupSubtree(gPasswordDialogTree);
  ReturnToCurrentPage();
}

class PasswordDialogRoot final : public SetupItem {
  void OnCancelled() override { PasswordDialogCancel(); }
};

void ShowPasswordDialog();

void ClearPassword() {
  if (!StorePassword(gPasswordQuestion, {}))
    return ShowConfirmDialog(STR_ERROR, STR_INVALID_PASSWORD, {ShowPasswordDialog});
  RefreshAfterValueChange();
}

SecretText TakeTyped(NODE_ID Field) {
  PasswordField* Item = FindItemById<PasswordField>(gPasswordDialogTree, Field);
  return Item ? std::move(Item->Typed) : SecretText{TextView{}};
}

void PasswordDialogOk() {
  SecretText Current = TakeTyped(NODE_CURRENT), New = TakeTyped(NODE_NEW), Confirmation = TakeTyped(NODE_CONFIRMATION);
  PasswordDialogCancel();
  switch (ChangePassword(gPasswordQuestion, std::move(Current), std::move(New), std::move(Confirmation))) {
    using enum PASSWORD_VERDICT;
    case Stored: return RefreshAfterValueChange();
    case WantsClearing:
      return ShowConfirmDialog(STR_WARNING, STR_CLEAR_OLD_PASSWORD, {ClearPassword, ShowPasswordDialog});
    case Invalid: return ShowConfirmDialog(STR_ERROR, STR_INVALID_PASSWORD, {ShowPasswordDialog});
    case WrongCurrent: return ShowConfirmDialog(STR_ERROR, STR_INVALID_CURRENT_PASSWORD, {ShowPasswordDialog});
  }
}

constexpr MenuItemTemplate PasswordRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_ENTER_PASSWORD)},
    {NODE_CURRENT_LABEL, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_ENTER_CURRENT_PASSWORD)},
    {NODE_CURRENT, NO_PARENT, WIDGET_TYPE_EDIT_BOX, ItemOf<PasswordField>()},
    {NODE_NEW_LABEL, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CREATE_NEW_PASSWORD)},
    {NODE_NEW, NO_PARENT, WIDGET_TYPE_EDIT_BOX, ItemOf<PasswordField>()},
    {NODE_CONFIRMATION_LABEL, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_CONFIRM_NEW_PASSWORD)},
    {NODE_CONFIRMATION, NO_PARENT, WIDGET_TYPE_EDIT_BOX, ItemOf<PasswordField>()},
    {NODE_OK, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_OK, PasswordDialogOk)},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, PasswordDialogCancel)},
};

constexpr auto PromptStyle = Join(Theme::Body, Size(248, 42), Font(15));
constexpr auto FieldStyle = Join(Theme::Field, Size(280, 30), Font(15));

// The tops of the three rows of prompt and field; a field sits a little below its prompt.
constexpr INT32 FirstRow = 324, SecondRow = 374, ThirdRow = 424, FieldDrop = 6;

constexpr LayoutRun PasswordLayout[] = {
    {NODE_TITLE, Theme::Title, At(200, 244), Width(600), FitHeight(), Font(25)},
    {NODE_CURRENT_LABEL, PromptStyle, At(200, FirstRow)},
    {NODE_CURRENT, FieldStyle, At(456, FirstRow + FieldDrop)},
    {NODE_NEW_LABEL, PromptStyle, At(200, SecondRow)},
    {NODE_NEW, FieldStyle, At(456, SecondRow + FieldDrop)},
    {NODE_CONFIRMATION_LABEL, PromptStyle, At(200, ThirdRow)},
    {NODE_CONFIRMATION, FieldStyle, At(456, ThirdRow + FieldDrop)},
    {NODE_OK, Theme::PrimaryButton, At(500, 526), Size(100, 36)},
    {NODE_CANCEL, Theme::Button, At(636, 526), Size(100, 36)},
};

// Without a current password its row goes, and the other two move up so that no gap is left under the title.
void DropCurrentRow() {
  for (const NODE_ID Id : {NODE_CURRENT_LABEL, NODE_CURRENT}) FreeSetupSubtree(FindNodeById(gPasswordDialogTree, Id));
  PlaceDialogNode(gPasswordDialogTree, NODE_NEW_LABEL, FirstRow);
  PlaceDialogNode(gPasswordDialogTree, NODE_NEW, FirstRow + FieldDrop);
  PlaceDialogNode(gPasswordDialogTree, NODE_CONFIRMATION_LABEL, SecondRow);
  PlaceDialogNode(gPasswordDialogTree, NODE_CONFIRMATION, SecondRow + FieldDrop);
}

void ShowPasswordDialog() {
  if (!BuildDialog(gPasswordDialogTree, {}, PasswordRows, PasswordLayout, ItemOf<PasswordDialogRoot>())) return;
  if (!HasPassword(gPasswordQuestion)) DropCurrentRow();
  ShowSetupPage(gPasswordDialogTree);
}

}  // namespace

void OpenPasswordDialog(const CONTROL_DESCRIPTOR& Control) {
  gPasswordQuestion = Control;
  ShowPasswordDialog();
}
