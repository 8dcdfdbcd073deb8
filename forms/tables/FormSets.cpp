#include "forms/tables/FormSets.h"

#include <algorithm>

StableList<HII_FORMSET_ENTRY> gFormSetList;

void HII_FORMSET_ENTRY::SetPackage(Ref<const FormPackage> NewPackage) {
  Package = std::move(NewPackage);
  Parsed = false;
  FirstStore.reset();
  Questions.Clear();
  Id = {};
  if (!Package) return;

  Id.FormSetGuid = Header().Guid;
  for (const IfrOp Op : Package->FormSet().Scope()) {
    if (Op.Code() != EFI_IFR_GUID_OP) continue;
    const auto Extension = Op.As<EFI_IFR_GUID_CLASS>();
    if (Extension.ExtendOpCode == EFI_IFR_EXTEND_OP_CLASS) Id.Class = Extension.Class;
    if (Extension.ExtendOpCode == EFI_IFR_EXTEND_OP_SUBCLASS) {
      Id.SubClass = Extension.Class;
      break;
    }
  }
}

EFI_STATUS HII_FORMSET_ENTRY::IndexQuestions() {
  Questions.Clear();
  EFI_STATUS Status = EFI_SUCCESS;
  for (const UINT16 PageIndex : Pages) {
    for (const CONTROL_DESCRIPTOR& Control : gPageList[PageIndex].Controls) {
      if (!IsQuestionOp(Control.QuestionIfr.Code())) continue;
      if (!Questions.Append({Control.QuestionId, PageIndex, Control.QuestionKey})) Status = EFI_OUT_OF_RESOURCES;
    }
  }
  std::sort(Questions.begin(), Questions.end());
  return Status;
}

HII_FORMSET_ENTRY* FindFormSet(EFI_HII_HANDLE Handle) {
  for (HII_FORMSET_ENTRY& Entry : gFormSetList) {
    if (Entry.Handle == Handle) return &Entry;
  }
  return nullptr;
}

HII_FORMSET_ENTRY* AddFormSet(EFI_HII_HANDLE Handle) { return gFormSetList.Append({.Handle = Handle}); }
