#include "screens/tree/SetupItem.h"

#include "engine/lib/HiiString.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/base/Surroundings.h"
#include "screens/events/HotKeys.h"
#include "screens/tree/Pages.h"

VALUE_KIND SetupItem::GetValueKind() const { return Text || StringId != 0 ? VALUE_KIND_STRING : VALUE_KIND_NONE; }

TypedValue SetupItem::GetValue() {
  if (Text || StringId == 0) return TypedValue::FromText(ViewOf(Text));
  return TypedValue::FromText(ViewOf(GetHiiString(StringId)));
}

bool SetupItem::IsFocusable() const {
  static constexpr WIDGET_TYPE Focusable[] = {
      WIDGET_TYPE_BUTTON,         WIDGET_TYPE_CHECK_BOX,           WIDGET_TYPE_LIST_BOX,
      WIDGET_TYPE_EDIT_BOX,       WIDGET_TYPE_DROP_DOWN,           WIDGET_TYPE_LIST_ITEM,
      WIDGET_TYPE_CALENDAR,       WIDGET_TYPE_ACTION_ITEM,         WIDGET_TYPE_DATE_EDITOR,
      WIDGET_TYPE_ICON_TEXT_ITEM, WIDGET_TYPE_TREE_NODE_CONTAINER, WIDGET_TYPE_TIME_EDITOR,
  };
  return std::ranges::count(Focusable, Node->WidgetType) > 0;
}

void SetupItem::SetText(TextView NewText) {
  Text = DuplicateText(NewText);
  if (Node) Node->Mark(NODE_UPDATE_TEXT);
}

void SetupItem::SetStringId(EFI_STRING_ID Id) {
  StringId = Id;
  Text = nullptr;
  if (Node) Node->Mark(NODE_UPDATE_TEXT);
}

void SetupItem::SetAccessState(WidgetState State) {
  AccessState = State;
  if (Node) Node->Mark(NODE_UPDATE_STATE);
}

SetupItem* SetupItem::GetParentItem() const { return Node->Parent ? Node->Parent->Item.Get() : nullptr; }

void SetupItem::OnEvent(WidgetEvent& Event) {
  switch (Event.Code) {
    case WIDGET_EVENT_ACTIVATED: return OnActivated(Event);
    case WIDGET_EVENT_CANCELLED: Event.Handled = true; return OnCancelled();
    case WIDGET_EVENT_TIMER: return OnTimer();
    case WIDGET_EVENT_ROW_ENTERED:
    case WIDGET_EVENT_FOCUS_GAINED: return OnFocusChanged(true);
    case WIDGET_EVENT_ROW_LEFT:
    case WIDGET_EVENT_FOCUS_LOST: return OnFocusChanged(false);
    case WIDGET_EVENT_POINTER_ENTER: return OnPointerCrossed(true);
    case WIDGET_EVENT_POINTER_LEAVE: return OnPointerCrossed(false);
    case WIDGET_EVENT_FOCUS_ITEM:
    case WIDGET_EVENT_EDIT_STARTED:
    case WIDGET_EVENT_LABEL_CLICKED: return;
    default: Event.Handled = OnKey(Event);
  }
}

void SetupItem::OnActivated(WidgetEvent& Event) {
  if (!Command) return;
  Event.Handled = true;
  Command();
}

void SetupItem::OnCancelled() {
  if (SetupItem* Above = GetParentItem()) return Above->OnCancelled();
  if (gDialogOpen) {
    CApplication::Instance().ModalQuit = true;
  } else {
    ReturnToCurrentPage();
  }
}

bool SetupItem::OnKey(WidgetEvent& Event) {
  SetupItem* Above = GetParentItem();
  return Above ? Above->OnKey(Event) : DispatchFunctionKey(CApplication::Instance().GetLastKey());
}

Ref<CQuestionData> ListSource::BuildValueDescriptor() {
  Ref<CQuestionData> Data = CQuestionData::Create();
  return Data && Fill(Data->Options) ? Data : Ref<CQuestionData>{};
}

void ListSource::OnActivated(WidgetEvent& Event) {
  if (!Event.Number) return;
  SelectedIndex = *Event.Number;
  OnChosen(SelectedIndex);
}

void SetupItemEventHandler(void* Handle, WidgetEvent& Event) {
  auto* Item = static_cast<SetupItem*>(Handle);
  if (!Item || Item->IsExpired()) return;
  const TreeInUse Keep;
  const SetupTreeNode* Page = Item->Node->GetRoot();
  if (Event.Code == WIDGET_EVENT_TIMER && !Event.Number && Page != gShownPage) return;
  // The widget now shows what the user chose, which the item may not accept.
  if (Event.Code == WIDGET_EVENT_ACTIVATED && (Event.Number || Event.Value)) Item->Node->Mark(NODE_RESET_VALUE);
  Item->OnEvent(Event);
}
