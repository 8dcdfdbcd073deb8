#include "forms/parser/Parser.h"

#include "engine/lib/HiiString.h"
#include "engine/variables/Variables.h"
#include "forms/browser/FormBrowser.h"
#include "forms/parser/DynamicPages.h"
#include "forms/parser/FormLinks.h"
#include "forms/parser/FormSetParser.h"
#include "forms/parser/RefreshEvents.h"
#include "forms/parser/StaticTables.h"
#include "forms/tables/PageHistory.h"

namespace {

EFI_STATUS CollectFormSets(std::span<const EFI_HII_HANDLE> Handles) {
  for (const EFI_HII_HANDLE Handle : Handles) {
    Ref<const FormPackage> Package = GetFormPackageOfHandle(Handle);
    if (!Package || FindFormSet(Handle)) continue;
    HII_FORMSET_ENTRY* FormSet = AddFormSet(Handle);
    if (!FormSet) return EFI_OUT_OF_RESOURCES;
    FormSet->SetPackage(std::move(Package));
  }
  return EFI_SUCCESS;
}

EFI_STATUS ParseRemainingFormSets() {
  UINT64 Parsed = 0;
  for (HII_FORMSET_ENTRY& FormSet : gFormSetList) {
    if (FormSet.Parsed) continue;
    const EFI_STATUS Status = ParseFormSet(FormSet);
    if (Status == EFI_OUT_OF_RESOURCES) return Status;
    if (Status == EFI_SUCCESS) ++Parsed;
  }
  SetDynamicPageCount(Parsed);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS LoadStaticTables() { return ResetStaticTables(); }

EFI_STATUS ParseHiiFormSets() {
  FreeHiiParseData();
  RETURN_IF_ERROR(LocateHiiProtocols());
  RETURN_IF_ERROR(WatchFormPackages());
  RETURN_IF_ERROR(gSendFormRequest ? CollectFormSets(gSendFormRequest->Handles)
                                   : CollectFormSets(ListAllHiiHandles().Span()));
  RETURN_IF_ERROR(BindStaticPages());
  RETURN_IF_ERROR(ParseRemainingFormSets());
  ResolveFormLinks();
  return ResizeVariableCaches();
}

void FreeHiiParseData() {
  StopWatchingFormPackages();
  CloseAllRefreshEvents();
  DiscardPageHistory();
  gFormSetList.Clear();
  // Neither needs memory once start-up has succeeded.
  ResetStaticTables();
  ResetVariableList();
  // What the caches hold beyond the list belonged to variables whose indexes the next parse gives out again.
  ResizeVariableCaches();
}
