#include "engine/variables/Defaults.h"

#include <algorithm>

#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/hooks/Hooks.h"
#include "engine/variables/Nvar.h"
#include "engine/variables/Save.h"
#include "forms/browser/Callbacks.h"
#include "forms/browser/DriverCall.h"
#include "forms/controls/runner/Application.h"
#include "forms/tables/Tables.h"
#include "forms/values/ControlDefaults.h"
#include "forms/values/Question.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Scope.h"
#include "platform/services/BootVariables.h"
#include "platform/services/SetupDefaults.h"
#include "platform/services/SetupPassword.h"

namespace {

constexpr UINT32 ORDER_VARIABLES[] = {VARIABLE_INDEX_BOOT_ORDER, VARIABLE_INDEX_LEGACY_DEV_ORDER,
                                      VARIABLE_INDEX_DRIVER_ORDER};

// Their questions hold the engine's own encoding, so what a form declares as the default means nothing.
constexpr UINT32 WITHOUT_FORM_DEFAULTS[] = {VARIABLE_INDEX_LANGUAGE, VARIABLE_INDEX_BOOT_ORDER,
                                            VARIABLE_INDEX_LEGACY_DEV_ORDER};

constexpr UINT32 KEPT_BY_LOAD_DEFAULTS[] = {
    VARIABLE_INDEX_LANGUAGE, VARIABLE_INDEX_USER_DEFAULTS, VARIABLE_INDEX_HDD_SECURITY,
    VARIABLE_INDEX_DELETE_BOOT_OPTION, VARIABLE_INDEX_ADD_BOOT_OPTION, VARIABLE_INDEX_LEGACY_GROUP_COUNT,
    VARIABLE_INDEX_LEGACY_GROUP_SIZE, VARIABLE_INDEX_ADD_DRIVER_OPTION, VARIABLE_INDEX_DELETE_DRIVER_OPTION,
    // Counts of what is present, which may have changed since the defaults were taken.
    VARIABLE_INDEX_BOOT_OPTION_COUNT, VARIABLE_INDEX_BOOT_MENU_COUNT, VARIABLE_INDEX_DRIVER_OPTION_COUNT,
    VARIABLE_INDEX_PRESERVED_WORD, VARIABLE_INDEX_HEALTH_DRIVER_COUNT, VARIABLE_INDEX_HEALTH_CONTROLLER_COUNT};

constexpr UINTN PASSWORD_FIELDS_SIZE = offsetof(SETUP_PASSWORD_RECORD, QuietBoot);

bool IsAmong(std::span<const UINT32> Indexes, UINT32 Index) { return std::ranges::count(Indexes, Index) > 0; }

void StoreControlDefault(const CONTROL_DESCRIPTOR& Control, DEFAULT_KIND Kind, VARIABLE_CACHE& Cache) {
  if (!Control.QuestionIfr || IsAmong(WITHOUT_FORM_DEFAULTS, Control.VariableIndex)) return;
  const ByteBuffer Value = GetControlDefault(Control, Kind);
  if (!Value.Empty()) WriteVariableCacheEntry(Cache, Control.VariableIndex, Control.Offset, Value.Size(), Value.Data());
}

void StoreControlDefaults(const CONTROL_DESCRIPTOR& Control) {
  StoreControlDefault(Control, DEFAULT_KIND::Manufacturing, gMfgDefaultCache);
  StoreControlDefault(Control, DEFAULT_KIND::Standard, gStdDefaultCache);
}

void LoadDefaultFromNvarImage(UINT32 Index, ByteView Image, VARIABLE_CACHE_ENTRY& Entry) {
  const VARIABLE_DESCRIPTOR& Variable = gVariableList[Index];
  const ByteView Value = NvarGetVariable(Image, Variable.Name, Variable.VendorGuid).value_or(ByteView{});
  const bool KeepsPasswords = Index == VARIABLE_INDEX_SETUP_PASSWORD && Entry.Size > PASSWORD_FIELDS_SIZE;
  const UINTN Kept = KeepsPasswords ? PASSWORD_FIELDS_SIZE : 0;
  if (Value.size() > Kept && Entry.Grow(Value.size())) CopyBytes(Entry.Bytes().subspan(Kept), Value.subspan(Kept));
}

void LoadNvarImage(const CHAR16* Name, VARIABLE_CACHE& Cache) {
  const ByteBuffer Image = ReadNvramVariable(Name, DEFAULTS_IMAGE_GUID);
  if (Image.Empty()) return;
  for (UINT32 Index = 0; Index < Cache.Size(); ++Index) LoadDefaultFromNvarImage(Index, Image.Span(), Cache[Index]);
}

// What neither a form nor an image gives a default keeps its current value.
EFI_STATUS LoadDefaultCaches() {
  gStdDefaultCache.Clear();
  gMfgDefaultCache.Clear();
  if (!gStdDefaultCache.Resize(GetVariableCount()) || !gMfgDefaultCache.Resize(GetVariableCount()))
    return EFI_OUT_OF_RESOURCES;
  for (UINT32 Index = 0; Index < gStdDefaultCache.Size(); ++Index) {
    const ByteBuffer Current = GetVariableByIndex(Index);
    if (!gStdDefaultCache[Index].Assign(Current.Span()) || !gMfgDefaultCache[Index].Assign(Current.Span()))
      return EFI_OUT_OF_RESOURCES;
  }
  ForEachLiveControl(StoreControlDefaults);
  LoadNvarImage(u"StdDefaults", gStdDefaultCache);
  LoadNvarImage(u"MfgDefaults", gMfgDefaultCache);
  return EFI_SUCCESS;
}

void SetDefaultOrder(UINT32 Index, const ByteBuffer& Order) {
  if (Index >= gStdDefaultCache.Size()) return;
  gMfgDefaultCache[Index] = {};
  gStdDefaultCache[Index] = {};
  static_cast<void>(gStdDefaultCache[Index].Assign(Order.Span()));
}

// The driver gets the first say.
bool TakesEngineDefault(const CONTROL_DESCRIPTOR& Control) {
  if (!Control.QuestionIfr) return false;
  if (Control.Has(CONTROL_FLAG_CALLBACK) &&
      InvokeControlCallback(Control, EFI_BROWSER_ACTION_DEFAULT_STANDARD) != EFI_UNSUPPORTED)
    return false;
  return !Control.Has(CONTROL_FLAG_DEFAULT_EXPRESSION) && !IsAmong(KEPT_BY_LOAD_DEFAULTS, Control.VariableIndex);
}

void LoadQuestionDefault(const CONTROL_DESCRIPTOR& Control, const VARIABLE_CACHE& Defaults) {
  const UINT32 Index = Control.VariableIndex;
  const ByteSpan Default = CachedBytes(Defaults, Index), Current = CachedBytes(gVariableCache, Index);
  const UINTN Width =
      Control.ControlType == CONTROL_TYPE_ORDERED_LIST ? Control.DefaultSize : GetQuestionWidth(Control);
  if (Width == 0 || Control.Offset + Width > std::min(Default.size(), Current.size())) return;
  // The default caches hold the passwords as they were when setup started.
  if (Index == VARIABLE_INDEX_SETUP_PASSWORD && Control.Offset < PASSWORD_FIELDS_SIZE) return;

  if (IsAmong(ORDER_VARIABLES, Index)) return ApplyDefaultOrder(Index, Default);
  CopyBytes(Current.subspan(Control.Offset), Default.subspan(Control.Offset, Width));
}

}  // namespace

ByteBuffer gLanguageValueAtEntry;

EFI_STATUS InitializeDefaultValues() {
  RETURN_IF_ERROR(LoadDefaultCaches());
  gLanguageValueAtEntry = GetVariableByIndex(VARIABLE_INDEX_LANGUAGE);

  SetDefaultOrder(VARIABLE_INDEX_BOOT_ORDER, ReadNvramVariable(u"DefaultBootOrder", DEFAULT_BOOT_ORDER_GUID));
  SetDefaultOrder(VARIABLE_INDEX_DRIVER_ORDER, ReadNvramVariable(u"DefaultDriverOrder", DEFAULT_DRIVER_ORDER_GUID));
  ByteBuffer LegacyOrder = ReadNvramVariable(u"DefaultLegacyDevOrder", DEFAULT_LEGACY_DEV_ORDER_GUID);
  SetDefaultOrder(VARIABLE_INDEX_LEGACY_DEV_ORDER, MapDefaultLegacyDevOrder(LegacyOrder.Span()));

  InvokeHooks(ORV_HOOK_DEFAULT_VALUES_INITIALIZED);
  return EFI_SUCCESS;
}

void ApplyPageDefaults(const PAGE_DESCRIPTOR& Page) {
  for (const CONTROL_DESCRIPTOR& Control : Page.Controls) StoreControlDefaults(Control);
}

void LoadDefaultValues(VARIABLE_CACHE& Defaults, const MESSAGE_BOX_PARAMS* Confirmation) {
  if (!IsConfirmed(Confirmation)) return;
  {
    const ScopedValue MayUseBrowserCallback{gInControlCallback, true};
    ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
      if (TakesEngineDefault(Control)) LoadQuestionDefault(Control, Defaults);
    });
    SignalProtocolEvent(DEFAULTS_LOADED_SIGNAL);
  }
  PublishSelectedLegacyGroupSize();
  gResetRequired = true;
  InvokeHooks(ORV_HOOK_DEFAULTS_LOADED);
  RequestPageRedraw();
}
