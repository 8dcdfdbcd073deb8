#include "forms/browser/FormBrowser.h"

#include "engine/FrontEnd.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/handshake/VersionStrings.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/variables/Variables.h"
#include "forms/browser/DriverCall.h"
#include "forms/controls/runner/Application.h"
#include "forms/tables/FormSets.h"
#include "forms/tables/Lookups.h"
#include "forms/values/ConfigStrings.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/uefi/Console.h"

const SEND_FORM_REQUEST* gSendFormRequest;

namespace {

EFI_STATUS RefuseNestedSendForm() {
  if (auto* PostManager = Locate<POST_MANAGER_PROTOCOL>()) {
    PostManager->DisplayMsgBox(u"SendForm Unsupported", u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                               MESSAGE_BOX_OK, nullptr);
  }
  return EFI_UNSUPPORTED;
}

EFI_STATUS RunSetupFor(const SEND_FORM_REQUEST& Request) {
  const ScopedValue Serving{gSendFormRequest, &Request};
  const ScopedValue KeepRequest{gEnterSetup, gEnterSetup};
  if (gVariableCache.Empty()) {
    FreeInitialValues();
    LoadVariableCache();
  }
  // Setup waits for events, which only the lowest task priority may do.
  const EFI_TPL CallerTpl = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);
  const OnExit ReturnToCallerTpl{[CallerTpl] { gBS->RaiseTPL(CallerTpl); }};

  ResetConsoleInput();
  StopPostKeyTimer();
  return EnterSetup();
}

EFI_STATUS EFIAPI SendForm(const EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* Handles, UINTN HandleCount,
                           const EFI_GUID* FormSetGuid, EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*,
                           EFI_BROWSER_ACTION_REQUEST*) {
  if (gInSetup || gApplication) return RefuseNestedSendForm();
  const OnExit DropSnapshot{FreeInitialValues};
  if (!Handles || HandleCount == 0) return EFI_INVALID_PARAMETER;
  InitPostScreen();

  Vector<EFI_HII_HANDLE> WithForms;
  for (const EFI_HII_HANDLE Handle : std::span{Handles, HandleCount}) {
    if (GetFormPackageOfHandle(Handle) && !WithForms.Append(Handle)) return EFI_OUT_OF_RESOURCES;
  }
  return WithForms.Empty() ? EFI_NOT_FOUND : RunSetupFor({WithForms.Span(), FormSetGuid});
}

// Among buffer stores of one GUID and name, that of the driver being called; else the last.
std::optional<UINT32> FindBufferStore(const EFI_GUID& Guid, const CHAR16* Name, EFI_HII_HANDLE Caller) {
  std::optional<UINT32> Found;
  for (UINT32 Index = 0; Name && Index < GetVariableCount(); ++Index) {
    const VARIABLE_DESCRIPTOR& Variable = gVariableList[Index];
    if (Variable.Flags & (VARIABLE_FLAG_EFI_VARSTORE | VARIABLE_FLAG_NAME_VALUE)) continue;
    if (Variable.VendorGuid != Guid || !SameText(Variable.Name, Name)) continue;
    if (Variable.HiiHandle == Caller) return Index;
    Found = Index;
  }
  return Found;
}

// A driver that names no variable means that of the question being served. When that has none, as an action mostly
// has not, it means its form set's first store.
std::optional<UINT32> FindImpliedStore(const DriverCall* Call) {
  if (!Call) return VARIABLE_INDEX_SETUP;
  const HII_FORMSET_ENTRY* FormSet = FindFormSet(Call->Handle);
  return FormSet && FormSet->PrivateVariable == Call->VariableIndex ? FormSet->FirstStore : Call->VariableIndex;
}

EFI_STATUS RetrieveBrowserData(const VARIABLE_DESCRIPTOR& Variable, ByteView Value, UINTN& Size, EFI_STRING Results) {
  PoolString Elements;
  RETURN_IF_ERROR(DescribeConfigBlock(Variable, Value, Elements));
  const UINTN Needed = TextSize(Elements.Get());
  if (std::exchange(Size, Needed) < Needed) return EFI_BUFFER_TOO_SMALL;
  memcpy(Results, Elements.Get(), Needed);
  return EFI_SUCCESS;
}

EFI_STATUS StoreBrowserData(UINT32 Index, ByteSpan Value, const CHAR16* Results) {
  RETURN_IF_ERROR(ApplyConfigElements(Results, Value));
  switch (Index) {
    // The cache takes these from setup one element at a time, whereas a driver hands over the whole stored form.
    case VARIABLE_INDEX_LEGACY_DEV_ORDER:
      if (!GetSelectedLegacyGroup()) return EFI_SUCCESS;
      [[fallthrough]];
    case VARIABLE_INDEX_LANGUAGE:
    case VARIABLE_INDEX_BOOT_ORDER:
    case VARIABLE_INDEX_DRIVER_ORDER:
      gVariablesChanged = true;
      return WriteVariableCacheEntry(gVariableCache, Index, 0, Value.size(), Value.data());
    default: return SetCachedVariableData(Index, 0, Value.size(), Value.data());
  }
}

EFI_STATUS EFIAPI BrowserCallback(const EFI_FORM_BROWSER2_PROTOCOL*, UINTN* ResultsDataSize, EFI_STRING ResultsData,
                                  BOOLEAN RetrieveData, const EFI_GUID* VariableGuid, const CHAR16* VariableName) {
  const DriverCall* Call = DriverCall::Current();
  if (!Call && !gInControlCallback) return EFI_UNSUPPORTED;
  if (!ResultsDataSize || (!ResultsData && (*ResultsDataSize != 0 || !RetrieveData))) return EFI_INVALID_PARAMETER;

  const std::optional<UINT32> Index = VariableGuid
                                          ? FindBufferStore(*VariableGuid, VariableName, Call ? Call->Handle : nullptr)
                                          : FindImpliedStore(Call);
  if (!Index) return EFI_NOT_FOUND;
  const VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(*Index);
  if (!Variable) return EFI_SUCCESS;
  if (Variable->Flags & VARIABLE_FLAG_EFI_VARSTORE) return EFI_INVALID_PARAMETER;

  ByteBuffer Value = GetCachedVariableCopy(*Index);
  if (Value.Empty()) return EFI_SUCCESS;
  if (Variable->Flags & VARIABLE_FLAG_NAME_VALUE) return EFI_UNSUPPORTED;
  return RetrieveData ? RetrieveBrowserData(*Variable, Value.Span(), *ResultsDataSize, ResultsData)
                      : StoreBrowserData(*Index, Value.Span(), ResultsData);
}

}  // namespace

EFI_FORM_BROWSER2_PROTOCOL gFormBrowser2Protocol{SendForm, BrowserCallback};

void UninstallOtherFormBrowsers() {
  const Vector<EFI_HANDLE> Handles = HandlesWith(EFI_FORM_BROWSER2_PROTOCOL::Guid);
  if (!Handles.Empty()) UninstallProtocol(Handles[0], ProtocolOn<EFI_FORM_BROWSER2_PROTOCOL>(Handles[0]));
}

EFI_STATUS EnterSetup() {
  const ScopedValue InSetup{gInSetup, true};
  UpdateVersionAndDateStrings();
  return RunGraphicalSetup();
}

const PAGE_DESCRIPTOR* GetSendFormStartPage() {
  if (!gSendFormRequest) return nullptr;
  const EFI_GUID* Wanted = gSendFormRequest->FormSetGuid;
  const PAGE_DESCRIPTOR* Page = Wanted ? FindPageOfFormSetGuid(*Wanted) : nullptr;
  return Page ? Page : FindLivePage([](const PAGE_DESCRIPTOR&) { return true; });
}
