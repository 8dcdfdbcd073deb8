// Between storage, the cache and the form in which callers edit a value.
#include "engine/variables/Variables.h"

#include <algorithm>

#include "engine/boot/options/BootOrder.h"
#include "engine/hooks/Hooks.h"
#include "engine/setup/Languages.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/DriverStores.h"
#include "forms/browser/Callbacks.h"
#include "forms/controls/runner/Application.h"
#include "forms/parser/Parser.h"
#include "forms/tables/Tables.h"
#include "forms/values/ConfigStrings.h"
#include "platform/base/Nvram.h"
#include "platform/base/Scope.h"
#include "platform/services/SetupPassword.h"

bool gVariablesChanged;

namespace {

// Counters and other helpers of the engine: writing one is not a change that the user made.
bool IsNoNotifyVariable(UINT32 Index) {
  static constexpr std::pair<UINT32, UINT32> Ranges[] = {{4, 4}, {9, 15}, {17, 20}, {22, 22}, {24, 30}};
  return std::any_of(std::begin(Ranges), std::end(Ranges),
                     [=](auto Range) { return Index >= Range.first && Index <= Range.second; });
}

UINT32& AttributesOf(VARIABLE_DESCRIPTOR& Variable) {
  if (Variable.Attributes == 0) Variable.Attributes = VARIABLE_NV_BS_RT;
  return Variable.Attributes;
}

// The password encoding can be undone, and an operating system could create these first so as to read them later.
EFI_STATUS WithdrawRuntimeAccess(UINT32 Index, VARIABLE_DESCRIPTOR& Variable) {
  const bool HoldsPasswords = Index == VARIABLE_INDEX_SETUP_PASSWORD || Index == VARIABLE_INDEX_USER_DEFAULTS;
  if (!HoldsPasswords || !(AttributesOf(Variable) & EFI_VARIABLE_RUNTIME_ACCESS)) return EFI_SUCCESS;
  // Only a new variable takes other attributes.
  const EFI_STATUS Status = WriteNvramVariable(Variable.Name, Variable.VendorGuid, Variable.Attributes, {});
  if (EFI_ERROR(Status) && Status != EFI_NOT_FOUND) return Status;
  Variable.Attributes = VARIABLE_NV_BS;
  return EFI_SUCCESS;
}

// An edit as the cache stores it.
struct STORED_FORM {
  UINT32 Offset;
  ByteView Bytes;
  ByteBuffer Owned;
};

STORED_FORM WholeOrder(ByteBuffer Order) { return {0, Order.Span(), std::move(Order)}; }

// Without bytes when the edit is not valid.
STORED_FORM ToStoredForm(UINT32 Index, UINT32 Offset, UINTN Size, const void* Buffer) {
  if (!Buffer || Size == 0) return {};
  UINT16 Element = 0;
  CopyBytes(WritableBytesOf(Element), BytesAt(Buffer, Size));

  switch (Index) {
    case VARIABLE_INDEX_LANGUAGE: {
      if (Element >= gLanguageCount) return {};
      const std::string_view Code = gLanguages[Element].AsciiCode.Get();
      return {Offset, BytesAt(Code.data(), Code.size() + 1)};
    }
    case VARIABLE_INDEX_BOOT_ORDER: return WholeOrder(ApplyBootOrderChange(Element, Offset));
    case VARIABLE_INDEX_DRIVER_ORDER: return WholeOrder(ApplyDriverOrderChange(Element, Offset));
    case VARIABLE_INDEX_LEGACY_DEV_ORDER: return WholeOrder(ApplyLegacyDevOrderChange(Element, Offset));
    default: return {Offset, BytesAt(Buffer, Size)};
  }
}

EFI_STATUS Store(UINT32 Index, const STORED_FORM& Edit) {
  return WriteVariableCacheEntry(gVariableCache, Index, Edit.Offset, Edit.Bytes.size(), Edit.Bytes.data());
}

// Forms and password prompts rely on the whole record being in NVRAM.
void CompletePasswordRecord() {
  constexpr UINT32 Index = VARIABLE_INDEX_SETUP_PASSWORD;
  if (GetVariableByIndex(Index).Size() >= sizeof(SETUP_PASSWORD_RECORD)) return;
  Secret<SETUP_PASSWORD_RECORD> Record;
  CopyBytes(WritableBytesOf(Record.Value), CachedBytes(gVariableCache, Index));
  if (EFI_ERROR(SetVariableByIndex(Index, &Record.Value, sizeof Record.Value))) return;
  for (VARIABLE_CACHE* Defaults : {&gMfgDefaultCache, &gStdDefaultCache}) {
    if (Index < Defaults->Size()) (*Defaults)[Index].Adopt(GetVariableByIndex(Index));
  }
}

}  // namespace

ByteBuffer GetVariableByIndex(UINT32 Index) {
  VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(Index);
  if (!Variable) return {};
  if (Variable->Flags & VARIABLE_FLAG_CACHE_ONLY) return GetCachedVariableCopy(Index);

  ByteBuffer Value;
  if (IsLiveVariable(Index)) {
    GetVariableRealloc(Variable->Name, Variable->VendorGuid, Value, &AttributesOf(*Variable));
  } else if (Variable->Size != 0 && Value.Resize(Variable->Size)) {
    if (EFI_ERROR(ExtractVariableConfig(*Variable, 0, Value.Span()))) Value.Clear();
  }
  return Value;
}

EFI_STATUS SetVariableByIndex(UINT32 Index, const void* Data, UINTN Size) {
  VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(Index);
  if (!Variable || !Data) return EFI_INVALID_PARAMETER;
  EFI_STATUS Status = EFI_SUCCESS;
  if (!(Variable->Flags & VARIABLE_FLAG_NEVER_WRITTEN)) {
    RETURN_IF_ERROR(WithdrawRuntimeAccess(Index, *Variable));
    const ByteView Value = BytesAt(Data, Size);
    // A warning, such as a driver that kept other bytes, is returned after the cache is refreshed.
    Status = IsLiveVariable(Index)
                 ? WriteNvramVariable(Variable->Name, Variable->VendorGuid, AttributesOf(*Variable), Value)
                 : RouteVariableConfig(*Variable, Value);
    if (EFI_ERROR(Status)) return Status;
    NoteWrittenToDriver(Index, Value);
  }
  RefreshCachedVariable(Index);
  NoteDriverHolds(Index, CachedBytes(gVariableCache, Index));
  return Status;
}

EFI_STATUS GetCachedVariableData(UINT32 Index, UINT32 Offset, UINTN Size, void* Buffer, bool FromStdDefaults) {
  VARIABLE_CACHE& Cache = FromStdDefaults || gVariableCache.Empty() ? gStdDefaultCache : gVariableCache;
  RETURN_IF_ERROR(ReadVariableCacheEntry(Cache, Index, Offset, Size, Buffer));
  if (Index != VARIABLE_INDEX_LANGUAGE) return EFI_SUCCESS;

  if (const std::optional<UINT16> Language = FindLanguage(Cache[Index].Bytes())) {
    memset(Buffer, 0, Size);
    CopyBytes({static_cast<UINT8*>(Buffer), Size}, BytesOf(*Language));
  }
  return EFI_SUCCESS;
}

EFI_STATUS SetCachedVariableData(UINT32 Index, UINT32 Offset, UINTN Size, const void* Buffer) {
  const STORED_FORM Edit = ToStoredForm(Index, Offset, Size, Buffer);
  RETURN_IF_ERROR(Store(Index, Edit));

  EFI_STATUS Status = EFI_SUCCESS;
  if (Index == VARIABLE_INDEX_LANGUAGE) {
    if (gApplication) gApplication->LanguageChanged = true;
    Status = SetVariableByIndex(Index, Edit.Bytes.data(), Edit.Bytes.size());
  }
  if (!IsNoNotifyVariable(Index)) {
    InvokeHooks(ORV_HOOK_SETUP_VARIABLE_CHANGED);
    gVariablesChanged = true;
  }
  return Status;
}

EFI_STATUS SetCachedVariableDataNoNotify(UINT32 Index, UINT32 Offset, UINTN Size, const void* Buffer) {
  return Store(Index, ToStoredForm(Index, Offset, Size, Buffer));
}

ByteBuffer GetVariableValueCopy(UINT32 Index) {
  ByteBuffer Value = GetCachedVariableCopy(Index);
  return Value.Empty() ? GetVariableByIndex(Index) : std::move(Value);
}

EFI_STATUS LoadSetupValues() {
  const OnExit DropSnapshot{FreeInitialValues};
  RETURN_IF_ERROR(ParseHiiFormSets());
  InvokeAllControlCallbacks(EFI_BROWSER_ACTION_FORM_OPEN);
  RETURN_IF_ERROR(InitializeDefaultValues());
  RETURN_IF_ERROR(LoadVariableCache(&gStdDefaultCache));
  InvokeAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  CompletePasswordRecord();
  return EFI_SUCCESS;
}
