#include "forms/controls/base/Control.h"

#include "engine/text/TextScreen.h"
#include "forms/conditions/Conditions.h"

EFI_STATUS ORV_CONTROL::Initialize(const CONTROL_DESCRIPTOR& Source) {
  return Source.QuestionIfr ? InitializeWithoutStatement(Source) : EFI_UNSUPPORTED;
}

EFI_STATUS ORV_CONTROL::InitializeWithoutStatement(const CONTROL_DESCRIPTOR& Source) {
  if (!Source.Has(CONTROL_FLAG_VALID)) return EFI_UNSUPPORTED;
  Descriptor = Source;
  RefreshCountdown = Source.RefreshTicks;
  return EFI_SUCCESS;
}

void ORV_CONTROL::SetPosition(UINTN NewLeft, UINTN NewTop) {
  Left = NewLeft;
  Top = NewTop;
}

void ORV_CONTROL::SetDimensions(UINTN NewWidth, UINTN NewHeight) {
  Width = NewWidth;
  Height = NewHeight;
}

void ORV_CONTROL::SetAttributes(UINT8 NewForeground, UINT8 NewBackground) {
  if (NewForeground) Foreground = NewForeground;
  if (NewBackground) Background = NewBackground;
}

bool ORV_CONTROL::Contains(const POINTER_EVENT& Click) const {
  return Click.Row >= Top && Click.Row < Top + Height && Click.Column >= Left && Click.Column < Left + Width;
}

void ORV_CONTROL::MarkDirty() const {
  if (Height > 0) MarkRowsDirty(Top, Top + Height - 1);
}

EFI_STATUS ORV_CONTROL::SetFocusIfSelectable(bool Focus) {
  if (Focus && EvaluateControlCondition(Descriptor) != COND_NONE) return EFI_UNSUPPORTED;
  HasFocus = Focus;
  return EFI_SUCCESS;
}

bool ORV_CONTROL::IsSelectedBy(const ORV_INPUT_EVENT& Event) const {
  return Event.Action() == ORV_ACTION_SELECT && (!Event.IsMouse() || Contains(Event.Mouse));
}

bool ORV_CONTROL::IsRefreshDue() {
  if (RefreshCountdown == 0 || --RefreshCountdown > 0) return false;
  RefreshCountdown = Descriptor.RefreshTicks;
  return true;
}

void ORV_CONTROL::NotifyValue(ByteView Value, ORV_NOTIFY_KIND Kind) {
  Notify({.Kind = Kind, .VariableIndex = Descriptor.VariableIndex, .Offset = Descriptor.Offset, .Value = Value});
}
