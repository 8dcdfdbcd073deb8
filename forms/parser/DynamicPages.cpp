#include "forms/parser/DynamicPages.h"

#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/DriverStores.h"
#include "forms/browser/DriverCall.h"
#include "forms/browser/FormBrowser.h"
#include "forms/parser/FormLinks.h"
#include "forms/parser/FormSetParser.h"
#include "forms/parser/RefreshEvents.h"
#include "platform/base/Event.h"
#include "platform/base/Nvram.h"
#include "platform/base/Scope.h"
#include "platform/services/EngineVariables.h"

namespace {

constexpr EFI_HII_DATABASE_NOTIFY_TYPE WatchedChanges[] = {
    EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, EFI_HII_DATABASE_NOTIFY_ADD_PACK};

// Only the handle is noted. What it holds is read when the change is applied, so that any run of notifications comes
// down to the handle's final state.
struct PACKAGE_CHANGE {
  EFI_HII_HANDLE Handle;
  bool IsNewList;
};

EFI_HANDLE gRegistrations[std::size(WatchedChanges)];
Vector<PACKAGE_CHANGE> gPackageNotifyQueue;
bool gPackageQueueBusy;
UINT64 gDynamicPageCount;

EFI_STATUS EFIAPI PackageNotifyCallback(UINT8, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE Handle,
                                        EFI_HII_DATABASE_NOTIFY_TYPE NotifyType) {
  const bool IsNewList = NotifyType == EFI_HII_DATABASE_NOTIFY_NEW_PACK;
  NotePackageUpdated(Handle);
  const TplGuard Exclusive{TPL_NOTIFY};
  for (PACKAGE_CHANGE& Change : gPackageNotifyQueue) {
    if (Change.Handle != Handle) continue;
    Change.IsNewList |= IsNewList;
    return EFI_SUCCESS;
  }
  return gPackageNotifyQueue.Append({Handle, IsNewList}) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

Vector<PACKAGE_CHANGE> TakePackageChanges() {
  const TplGuard Exclusive{TPL_NOTIFY};
  return std::move(gPackageNotifyQueue);
}

void RemoveDynamicFormSet(HII_FORMSET_ENTRY& FormSet) {
  CloseRefreshEvents(FormSet.Handle);
  for (const UINT16 PageNumber : FormSet.Pages) {
    PAGE_DESCRIPTOR& Page = gPageList[PageNumber];
    if (!Page.IsLive()) continue;
    RetireAdvancedPage(PageNumber);
    Page.HiiHandle = nullptr;
    Page.Controls.Blank();
  }
  // Unless they are declared again they have nobody to be written to: the handle may go to another driver.
  for (VARIABLE_DESCRIPTOR& Variable : gVariableList) {
    if (Variable.HiiHandle == FormSet.Handle) Variable.Flags |= VARIABLE_FLAG_ABANDONED;
  }
  FormSet.SetPackage(nullptr);
  if (gDynamicPageCount > 0) SetDynamicPageCount(gDynamicPageCount - 1);
}

// As at the start of setup: the stored value is the default until the forms say otherwise, and a variable that has
// none starts with its defaults.
void GrowCachesForNewVariables(const HII_FORMSET_ENTRY& FormSet, UINT32 FirstNewVariable) {
  ResizeVariableCaches();
  const auto Fill = [](VARIABLE_CACHE& Cache, UINT32 Index, ByteView Value) {
    WriteVariableCacheEntry(Cache, Index, 0, Value.size(), Value.data());
  };
  for (UINT32 Index = FirstNewVariable; Index < GetVariableCount(); ++Index) {
    const ByteBuffer Stored = GetVariableByIndex(Index);
    for (VARIABLE_CACHE* Cache : {&gVariableCache, &gStdDefaultCache, &gMfgDefaultCache})
      Fill(*Cache, Index, Stored.Span());
  }
  for (const UINT16 PageNumber : FormSet.Pages) ApplyPageDefaults(gPageList[PageNumber]);
  for (UINT32 Index = FirstNewVariable; Index < GetVariableCount(); ++Index) {
    if (CachedBytes(gVariableCache, Index).empty()) Fill(gVariableCache, Index, CachedBytes(gStdDefaultCache, Index));
  }
}

void AddDynamicFormSet(HII_FORMSET_ENTRY& FormSet, Ref<const FormPackage> Package) {
  const UINT32 FirstNewVariable = GetVariableCount();
  FormSet.SetPackage(std::move(Package));
  const EFI_STATUS Status = ParseFormSet(FormSet);
  ResolveFormLinks();
  GrowCachesForNewVariables(FormSet, FirstNewVariable);
  if (Status == EFI_SUCCESS) SetDynamicPageCount(gDynamicPageCount + 1);

  for (const UINT16 PageNumber : FormSet.Pages) {
    if (gPageList[PageNumber].IsLive()) BuildAdvancedPages(PageNumber, PageNumber + 1);
  }
}

void ApplyPackageChange(const PACKAGE_CHANGE& Change) {
  HII_FORMSET_ENTRY* FormSet = FindFormSet(Change.Handle);
  // The caller of SendForm chose its package lists; an update to another one does not bring that one in.
  if (!FormSet && gSendFormRequest && !Change.IsNewList) return;

  const PAGE_DESCRIPTOR* Shown = GetPageByIndex(gActiveFormPage);
  const bool WasShown = Shown && Shown->HiiHandle == Change.Handle;
  if (FormSet && FormSet->Package) RemoveDynamicFormSet(*FormSet);
  if (Ref<const FormPackage> Package = GetFormPackageOfHandle(Change.Handle)) {
    if (!FormSet) FormSet = AddFormSet(Change.Handle);
    if (FormSet) AddDynamicFormSet(*FormSet, std::move(Package));
  }
  RebindAdvancedPages();
  if (WasShown) OpenAdvancedPage(Shown->IsLive() ? Shown->PageNumber : gFormSetParentPage);
}

}  // namespace

bool ProcessPendingFormChanges() {
  if (IsDriverCallActive() || gPackageQueueBusy) return false;
  const ScopedValue Busy{gPackageQueueBusy, true};
  const Vector<PACKAGE_CHANGE> Changes = TakePackageChanges();
  for (const PACKAGE_CHANGE& Change : Changes) ApplyPackageChange(Change);
  return RefreshSignalledQuestions() || !Changes.Empty();
}

EFI_STATUS WatchFormPackages() {
  for (UINTN Index = 0; Index < std::size(WatchedChanges); ++Index) {
    RETURN_IF_ERROR(gHiiDatabase->RegisterPackageNotify(gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr,
                                                        PackageNotifyCallback, WatchedChanges[Index],
                                                        &gRegistrations[Index]));
  }
  return EFI_SUCCESS;
}

void StopWatchingFormPackages() {
  for (EFI_HANDLE& Registration : gRegistrations) {
    if (Registration) gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, std::exchange(Registration, nullptr));
  }
  TakePackageChanges();
}

void SetDynamicPageCount(UINT64 Count) {
  gDynamicPageCount = Count;
  WriteNvramValue(DYNAMIC_PAGE_COUNT_VARIABLE.Name, DYNAMIC_PAGE_COUNT_VARIABLE.Guid, VARIABLE_BS, Count);
  RefreshCachedVariable(VARIABLE_INDEX_PRESERVED_WORD);
}
