#include "forms/controls/runner/ControlTypes.h"

#include "engine/drives/DrivePasswords.h"
#include "engine/password/Password.h"
#include "engine/variables/Save.h"
#include "engine/variables/Variables.h"
#include "forms/controls/questions/DateTimeControl.h"
#include "forms/controls/questions/NumericControl.h"
#include "forms/controls/questions/OrderedListControl.h"
#include "forms/controls/questions/PopupPassword.h"
#include "forms/controls/questions/PopupSelControl.h"
#include "forms/controls/questions/PopupString.h"
#include "forms/controls/runner/Application.h"
#include "forms/controls/runner/MenuControl.h"
#include "forms/controls/runner/Page.h"
#include "forms/controls/statements/Buttons.h"
#include "forms/controls/statements/SubmenuControl.h"
#include "forms/controls/statements/Subtitle.h"
#include "forms/controls/statements/TextControl.h"
#include "forms/tables/Lookups.h"
#include "forms/tables/PageHistory.h"

namespace {

const CONTROL_DESCRIPTOR& QuestionOf(ORV_OBJECT& Sender) { return static_cast<ORV_CONTROL&>(Sender).Descriptor; }

void HandleMenuCallback(ORV_OBJECT*, ORV_OBJECT&, const ORV_NOTIFICATION* Choice) {
  if (!Choice || Choice->Kind != ORV_NOTIFY_MENU) return;
  gApplication->ShowPage(Choice->Index, NAVIGATION::MenuBar);
  DiscardPageHistory();
}

void HandleSubmenuCallback(ORV_OBJECT*, ORV_OBJECT& Sender, const ORV_NOTIFICATION* Choice) {
  // The link of a special item may lead nowhere.
  if (!Choice || Choice->Kind != ORV_NOTIFY_SUBMENU || !GetPageByIndex(Choice->Index)) return;
  gApplication->ShowPage(Choice->Index, NAVIGATION::Link);
  const EFI_QUESTION_ID Landing = QuestionOf(Sender).RefQuestionId;
  if (Landing == 0 || !gApplication->ActivePage()) return;
  if (const auto Position = FindControlPosition(Choice->Index, Landing)) {
    gApplication->ActivePage()->Main.FocusPosition(*Position);
  }
}

bool IsChangeOfKind(const ORV_NOTIFICATION* Change, ORV_NOTIFY_KIND Kind) {
  return Change && Change->Kind == Kind && Change->VariableIndex < gVariableList.Size();
}

void HandleValueCallback(ORV_OBJECT*, ORV_OBJECT& Sender, const ORV_NOTIFICATION* Change) {
  if (!IsChangeOfKind(Change, ORV_NOTIFY_VALUE)) return;
  SetCachedVariableData(Change->VariableIndex, Change->Offset, Change->Value.size(), Change->Value.data());
  if (Change->VariableIndex == VARIABLE_INDEX_LANGUAGE) {
    SetCachedVariableDataNoNotify(Change->VariableIndex, Change->Offset, Change->Value.size(), Change->Value.data());
  }
  if (QuestionOf(Sender).Has(CONTROL_FLAG_RESET_REQUIRED)) gResetRequired = true;
}

void HandlePasswordCallback(ORV_OBJECT*, ORV_OBJECT& Sender, const ORV_NOTIFICATION* Change) {
  if (!IsChangeOfKind(Change, ORV_NOTIFY_PASSWORD)) return;
  const CONTROL_DESCRIPTOR& Question = QuestionOf(Sender);
  if (Question.Has(CONTROL_FLAG_RESET_REQUIRED)) gResetRequired = true;
  // Only the drive keeps its password.
  if (IsDrivePassword(Question)) return;

  const UINTN Size = Change->Value.size();
  const std::span Field{reinterpret_cast<const CHAR16*>(Change->Value.data()), Size / sizeof(CHAR16)};
  if (!IsPasswordEncoded(Question)) {
    SetCachedVariableData(Change->VariableIndex, Change->Offset, Size, Field.data());
  } else if (const SecretText Encoded = DuplicateEncodedPassword(ViewOfField(Field), Size)) {
    SetCachedVariableData(Change->VariableIndex, Change->Offset, Size, Encoded.Get());
  }
}

template <class Class>
ORV_CONTROL* Create() {
  return new Class;
}

struct CONTROL_TYPE_TABLE_ENTRY {
  CONTROL_TYPE ControlType;
  ORV_CONTROL* (*Create)();
  ORV_CALLBACK Callback = nullptr;
};

constexpr CONTROL_TYPE_TABLE_ENTRY ControlTypeTable[] = {
    {CONTROL_TYPE_MENU, Create<MenuControl>, HandleMenuCallback},
    {CONTROL_TYPE_SUBMENU, Create<SubmenuControl>, HandleSubmenuCallback},
    {CONTROL_TYPE_LABEL, Create<LabelControl>},
    {CONTROL_TYPE_TEXT, Create<TextControl>},
    {CONTROL_TYPE_STRING, Create<PopupString>, HandleValueCallback},
    {CONTROL_TYPE_DATE, Create<DateControl>},
    {CONTROL_TYPE_TIME, Create<TimeControl>},
    {CONTROL_TYPE_POPUP_SEL, Create<PopupSelControl>, HandleValueCallback},
    {CONTROL_TYPE_CHECKBOX, Create<PopupSelControl>, HandleValueCallback},
    {CONTROL_TYPE_SUBTITLE, Create<Subtitle>},
    {CONTROL_TYPE_NUMERIC, Create<NumericControl>, HandleValueCallback},
    {CONTROL_TYPE_ORDERED_LIST, Create<OrderedListControl>, HandleValueCallback},
    {CONTROL_TYPE_PASSWORD, Create<PopupPassword>, HandlePasswordCallback},
    {CONTROL_TYPE_ACTION, Create<ActionControl>},
    {CONTROL_TYPE_RESET, Create<ResetButtonControl>},
};

}  // namespace

EFI_STATUS CreateControl(const CONTROL_DESCRIPTOR& Descriptor, ORV_OBJECT* Frame, PoolPtr<ORV_CONTROL>& Control) {
  for (const CONTROL_TYPE_TABLE_ENTRY& Entry : ControlTypeTable) {
    if (Entry.ControlType != Descriptor.ControlType) continue;
    PoolPtr<ORV_CONTROL> Made{Entry.Create()};
    if (!Made) return EFI_OUT_OF_RESOURCES;
    Made->SetCallback(Frame, Entry.Callback);
    RETURN_IF_ERROR(Made->Initialize(Descriptor));
    Control = std::move(Made);
    return EFI_SUCCESS;
  }
  return EFI_UNSUPPORTED;
}
