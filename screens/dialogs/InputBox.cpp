// The dialog that asks for one line of text.
#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "screens/dialogs/Dialog.h"
#include "strings/Boxes.h"
#include "strings/Dialogs.h"

namespace {

enum : NODE_ID { NODE_TITLE = 1, NODE_PROMPT, NODE_FIELD, NODE_OK, NODE_CANCEL };

class InputField final : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override { return TypedValue::FromText(ViewOfField(Buffer.first(MaxLength()))); }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Limits = CQuestionData::Create();
    if (Limits) {
      Limits->MaxLength = MaxLength();
      Limits->RefusedCharacters = Refused;
    }
    return Limits;
  }

  void OnActivated(WidgetEvent& Event) override {
    CopyText(Buffer, ViewOf(Event.Value.Text()));
    EndDialog();
  }

  std::span<CHAR16> Buffer;  // the caller's, with its terminator
  TextView Refused;

 private:
  UINT16 MaxLength() const { return std::min<UINTN>(Buffer.size() - 1, UINT16_MAX); }
};

// The field hands its text over as it does for Enter.
void InputBoxOk() {
  if (CSetupItemWidget* Field = FindWidgetById(gShownPage, NODE_FIELD)) Field->HandleKey(ORV_ACTION_SELECT);
  EndDialog();
}

constexpr MenuItemTemplate InputBoxRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_INPUT_BOX_TITLE)},
    {NODE_PROMPT, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_INPUT_BOX_PROMPT)},
    {NODE_FIELD, NO_PARENT, WIDGET_TYPE_EDIT_BOX, ItemOf<InputField>()},
    {NODE_OK, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_OK, InputBoxOk)},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, EndDialog)},
};

constexpr LayoutRun InputBoxLayout[] = {
    {NODE_TITLE, Theme::DialogTitle, At(222, 239), Width(512), FitHeight()},
    {NODE_PROMPT, Theme::Small, At(222, 275), Width(512), FitHeight()},
    {NODE_FIELD, Theme::Field, At(222, 475), Size(522, 30)},
    {NODE_OK, Theme::DialogOkButton, At(470, 526)},
    {NODE_CANCEL, Theme::DialogButton, At(610, 526)},
};

// A call without a package shows the texts of the call before it.
PoolString gLastTitle, gLastPrompt;

}  // namespace

void ShowInputBox(EFI_HII_HANDLE Handle, EFI_STRING_ID TitleId, EFI_STRING_ID PromptId, CHAR16* Buffer, UINTN MaxLength,
                  TextView Refused) {
  SetupPage Box;
  if (!Buffer || !BuildDialog(Box, {.Height = 400}, InputBoxRows, InputBoxLayout)) return;
  if (Handle) {
    gLastTitle = GetHiiString(Handle, TitleId);
    gLastPrompt = GetHiiString(Handle, PromptId);
  }
  if (gLastTitle) FindItemById(Box, NODE_TITLE)->SetText(ViewOf(gLastTitle));
  if (gLastPrompt) FindItemById(Box, NODE_PROMPT)->SetText(ViewOf(gLastPrompt));
  InputField* Field = FindItemById<InputField>(Box, NODE_FIELD);
  Field->Buffer = {Buffer, MaxLength + 1};
  Field->Refused = Refused;
  RunDialog(Box);
}
