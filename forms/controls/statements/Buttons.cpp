#include "forms/controls/statements/Buttons.h"

#include "engine/variables/Save.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/values/ConfigStrings.h"
#include "forms/values/ControlDefaults.h"

EFI_STATUS LabelControl::HandleAction(ORV_INPUT_EVENT& Event) {
  if (!Event.IsKey() || Event.Action() != ORV_ACTION_SELECT) return EFI_UNSUPPORTED;
  Notify({.Kind = ORV_NOTIFY_BUTTON});
  return EFI_SUCCESS;
}

EFI_STATUS ActionControl::Refresh() {
  if (!IsRefreshDue()) return EFI_UNSUPPORTED;
  const bool Polls =
      Descriptor.Has(CONTROL_FLAG_CALLBACK) && GetSuppressIfQuestionValue(Descriptor) == ACTION_ITEM_REFRESH;
  return Polls ? InvokeActionCallback(CONTROL_DESCRIPTOR{Descriptor}) : EFI_SUCCESS;
}

EFI_STATUS ActionControl::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Event.IsTick()) return Refresh();
  if (!IsSelectedBy(Event)) return EFI_UNSUPPORTED;
  if (Descriptor.Has(CONTROL_FLAG_RESET_REQUIRED)) gResetRequired = true;
  RouteActionQuestionConfig(Descriptor);
  SaveCallbackOldValue(nullptr);
  CallDriver();
  return EFI_SUCCESS;
}

EFI_STATUS ResetButtonControl::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Event.Action() != ORV_ACTION_SELECT) return EFI_UNSUPPORTED;
  return ApplyDefaultStoreToPage(Descriptor, Descriptor.QuestionIfr.As<EFI_IFR_RESET_BUTTON>().DefaultId);
}
