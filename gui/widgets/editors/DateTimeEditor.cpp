/*
 * Edits a date or a time of day in a popup that works on a draft. Open copies Value into Draft,
 * keys and buttons move between the stops and step the fields, and only OnSet writes back to
 * Value. Every way out goes through Close, including loss of focus, disabling and a click
 * elsewhere. The owner is told to pause its refresh on opening and to resume it on closing, so the
 * two reports must stay paired.
 */
#include "gui/widgets/editors/DateTimeEditor.h"

#include <tuple>

#include "engine/lib/HiiString.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/labels/Caption.h"
#include "strings/Boxes.h"
#include "strings/Controls.h"

void CEditorButton::SetCurrent(bool Current) {
  // The flag is set directly, without SetFocus. The editor itself keeps the focus, and losing it
  // would close the popup.
  Focused = Current;
  UpdateAppearance();
}

void CDateTimeEditor::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  // Without a value the label keeps its former text.
  if (Value) ValueLabel->SetText(ViewOf(ValueToText(Value, ValueKind)));
  FitView();
}

void CDateTimeEditor::SetState(WidgetState NewState) {
  CResponsiveWidget::SetState(NewState);
  if (!IsEnabled()) Close();
}

// While it is open, one of its fields has the focused look.
void CDateTimeEditor::UpdateAppearance() {
  const Look Own = IsOpen() ? Look::Normal : GetLook();
  // A colour of 0 counts as not set and gives way to the normal one.
  SetTextColor(*ValueLabel, TextColors[Own] != 0 ? TextColors[Own] : TextColors.Normal);
  ApplyBoxColors(Own);
}

// ---- Opening and closing

// It must have the focus, whose loss closes it.
void CDateTimeEditor::Open() {
  if (!Focused) CApplication::Instance().SetFocus(View);
  // If the focus was not granted, or there is no value to edit, the popup stays closed and no
  // pause is reported.
  if (!Focused || !Value) return;
  Draft = Value.As<EFI_TIME>();
  ShowFields();
  SetButton->SetTitle(ViewOf(GetHiiString(STR_EDITOR_SET)));
  CancelButton->SetTitle(ViewOf(GetHiiString(STR_CANCEL)));
  MoveTo(0);

  ValueLabel->GetView()->SetVisible(false);
  Popup->SetVisible(true);
  FitView();
  UpdateAppearance();
  Grown.MarkDirty();
  Report({.Code = WIDGET_EVENT_TIMER, .Number = REFRESH_PAUSE});
}

void CDateTimeEditor::RevealPopup() {
  if (!IsOpen()) return;
  gFocusedView = View;
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_REVEAL_FOCUS);
}

void CDateTimeEditor::Close() {
  // Several paths can call this in turn, so the check lets only the first one report the resume.
  // The draft is dropped without an activation report.
  if (!IsOpen()) return;
  Popup->SetVisible(false);
  ValueLabel->GetView()->SetVisible(true);
  FitView();
  UpdateAppearance();
  Report({.Code = WIDGET_EVENT_TIMER, .Number = REFRESH_RESUME});
}

void CDateTimeEditor::OnSet(WidgetEvent& /*Event*/) {
  // Only the edited half is written: the other may have been refreshed meanwhile.
  EFI_TIME Time = Value.As<EFI_TIME>();
  // The first field tells the kind of editor: Day means a date, anything else a time.
  if (Fields[0] == TimeField::Day) {
    std::tie(Time.Year, Time.Month, Time.Day) = std::tie(Draft.Year, Draft.Month, Draft.Day);
  } else {
    std::tie(Time.Hour, Time.Minute, Time.Second) = std::tie(Draft.Hour, Draft.Minute, Draft.Second);
  }
  SetValue(TypedValue::FromTime(Time));
  // A clone is sent, so the editor keeps its own value. OnCancel reports the same code without a
  // value, which is how a receiver tells them apart.
  Report({.Code = WIDGET_EVENT_ACTIVATED, .Value = Value.Clone()});
  Close();
}

void CDateTimeEditor::OnCancel(WidgetEvent& /*Event*/) {
  Report({.Code = WIDGET_EVENT_ACTIVATED});
  Close();
}

// ---- The fields

void CDateTimeEditor::ShowFields() {
  for (UINTN Index = 0; Index < FIELD_COUNT; ++Index) {
    Columns[Index].Field->SetTitle(ViewOf(TimeFieldToText(Draft, Fields[Index])));
  }
}

void CDateTimeEditor::MoveTo(UINTN Stop) {
  // Stops below FIELD_COUNT are columns, whose three buttons are highlighted together. AT_SET and
  // AT_CANCEL are the two buttons.
  Current = Stop;
  for (UINTN Index = 0; Index < FIELD_COUNT; ++Index) {
    const Column& Each = Columns[Index];
    for (CEditorButton* Button : {Each.Increment, Each.Field, Each.Decrement}) Button->SetCurrent(Index == Stop);
  }
  SetButton->SetCurrent(Stop == AT_SET);
  CancelButton->SetCurrent(Stop == AT_CANCEL);
}

void CDateTimeEditor::Step(UINTN Index, bool Up) {
  // Only the draft changes here, and all fields are written anew from it.
  StepTimeField(Draft, Fields[Index], Up);
  ShowFields();
  MoveTo(Index);
}

// ---- Keys, pointer and focus

bool CDateTimeEditor::HandleKey(ORV_ACTION Action) {
  if (IsOpen()) return HandlePopupKey(Action);
  if (Action != ORV_ACTION_SELECT) return CResponsiveWidget::HandleKey(Action);
  if (IsEnabled()) Open();
  // A disabled editor leaves the select key unhandled.
  return IsEnabled();
}

bool CDateTimeEditor::HandlePopupKey(ORV_ACTION Action) {
  const bool InField = Current < FIELD_COUNT;
  const UINTN OtherButton = Current == AT_SET ? AT_CANCEL : AT_SET;
  switch (Action) {
    // FIELD_COUNT is added first because the index is unsigned: with three fields, going left from
    // 0 gives (0 + 3 - 1) % 3 = 2.
    case ORV_ACTION_LEFT: MoveTo(InField ? (Current + FIELD_COUNT - 1) % FIELD_COUNT : OtherButton); break;
    case ORV_ACTION_RIGHT: MoveTo(InField ? (Current + 1) % FIELD_COUNT : OtherButton); break;
    case ORV_ACTION_UP:
    case ORV_ACTION_DOWN: InField ? Step(Current, Action == ORV_ACTION_UP) : MoveTo(OtherButton); break;
    // Unlike left and right, which stay among the fields or between the two buttons, this goes
    // round all stops.
    case ORV_ACTION_NEXT: MoveTo((Current + 1) % STOP_COUNT); break;
    // Select confirms from any field too; only the cancel stop cancels.
    case ORV_ACTION_SELECT: (Current == AT_CANCEL ? CancelButton : SetButton)->Activate(); break;
    case ORV_ACTION_ABORT: Close(); break;
    default: return false;
  }
  return true;
}

void CDateTimeEditor::OnClick(const PointerEvent& /*Event*/) {
  // A click while it is open must not open it again, as that would overwrite the draft.
  if (IsEnabled() && !IsOpen()) Open();
}

void CDateTimeEditor::OnClickOutside(const PointerEvent& Event) {
  // A click that has no target view leaves the popup open.
  if (Event.Target && !View->Encloses(Event.Target)) Close();
}

void CDateTimeEditor::OnFocusLost() {
  Close();
  CResponsiveWidget::OnFocusLost();
}
