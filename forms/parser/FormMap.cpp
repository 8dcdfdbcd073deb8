#include "forms/parser/FormMap.h"

namespace {

constexpr UINTN FirstForm = 0;

}  // namespace

EFI_STATUS FormMap::Build(const HII_FORMSET_ENTRY& FormSet) {
  Vector<UINT16> FormerPages;
  if (!FormerPages.Assign(FormSet.Pages.Span())) return EFI_OUT_OF_RESOURCES;
  UINTN NextNewPage = gPageList.Size();
  const auto NumberFor = [&](EFI_FORM_ID FormId) -> UINTN {
    for (const UINT16 Former : FormerPages) {
      if (gPageList[Former].FormId == FormId && FormerPages.Remove(Former)) return Former;
    }
    return NextNewPage++;
  };

  const IfrOp End = FormSet.Package->FormSet().NextSibling();
  for (IfrOp Op = FormSet.Package->FormSet(); Op != End; Op = NextFormSetOp(Op)) {
    if (!IsFormOp(Op.Code())) continue;
    const auto FormId = Op.As<EFI_FORM_ID>();
    const UINTN Number = NumberFor(FormId);
    if (Number >= NO_PAGE || !Entries.Append({Op, FormId, static_cast<UINT16>(Number), FirstForm})) {
      return EFI_OUT_OF_RESOURCES;
    }
  }
  FollowLinks();
  BreakCycles();
  return EFI_SUCCESS;
}

UINT16 FormMap::FormIdToPageNumber(EFI_FORM_ID FormId) const {
  const UINTN Position = Find(FormId);
  return Position == Entries.NotFound ? 0 : Entries[Position].PageNumber;
}

UINT16 FormMap::ParentPageOf(const FORM& Form) const {
  return &Form == &Entries[FirstForm] ? 0 : Entries[Form.Parent].PageNumber;
}

// Of two forms with one id the later counts.
UINTN FormMap::Find(EFI_FORM_ID FormId) const {
  for (UINTN Position = Entries.Size(); Position-- > 0;) {
    if (Entries[Position].FormId == FormId) return Position;
  }
  return Entries.NotFound;
}

void FormMap::FollowLinks() {
  for (UINTN Source = 0; Source < Entries.Size(); ++Source) {
    for (const IfrOp Op : Entries[Source].Op.Scope()) {
      if (Op.Code() != EFI_IFR_REF_OP) continue;
      const UINTN Target = Find(Op.As<EFI_IFR_REF>().FormId);
      if (Target != Entries.NotFound && Target != FirstForm && Target != Source) Entries[Target].Parent = Source;
    }
  }
}

void FormMap::BreakCycles() {
  for (FORM& Form : Entries) {
    UINTN Ancestor = Form.Parent;
    for (UINTN Steps = 0; Ancestor != FirstForm && Steps < Entries.Size(); ++Steps) Ancestor = Entries[Ancestor].Parent;
    if (Ancestor != FirstForm) Form.Parent = FirstForm;
  }
}
