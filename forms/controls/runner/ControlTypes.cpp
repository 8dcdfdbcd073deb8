#include "forms/controls/runner/ControlTypes.h"

#include "engine/Save.h"
#include "engine/Variables.h"
#include "forms/controls/questions/PopupString.h"
#include "forms/controls/statements/Subtitle.h"

namespace {

void HandleValueCallback(ORV_OBJECT*, ORV_OBJECT& Sender, const ORV_NOTIFICATION* Change) {
  if (!Change || Change->Kind != ORV_NOTIFY_VALUE || Change->VariableIndex >= gVariableList.Size()) return;
  SetCachedVariableData(Change->VariableIndex, Change->Offset, Change->Value.size(), Change->Value.data());
  if (Change->VariableIndex == VARIABLE_INDEX_LANGUAGE) {
    SetCachedVariableDataNoNotify(Change->VariableIndex, Change->Offset, Change->Value.size(), Change->Value.data());
  }
  if (static_cast<ORV_CONTROL&>(Sender).Descriptor.Has(CONTROL_FLAG_RESET_REQUIRED)) gResetRequired = true;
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
    {CONTROL_TYPE_STRING, Create<PopupString>, HandleValueCallback},
    {CONTROL_TYPE_SUBTITLE, Create<Subtitle>},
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
