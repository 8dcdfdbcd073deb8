#include "forms/parser/FormSetParser.h"

#include "engine/FrontEnd.h"
#include "forms/browser/FormBrowser.h"
#include "forms/parser/FormLinks.h"
#include "forms/parser/FormParser.h"
#include "forms/parser/StaticTables.h"

namespace {

bool HasAcceptedClass(IfrOp FormSet) {
  const auto Class = ByteReader{FormSet.After<EFI_IFR_FORM_SET>()}.Read<EFI_GUID>();
  return Class == EFI_HII_PLATFORM_SETUP_FORMSET_GUID || Class == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
}

std::optional<UINT16> FindOrAddPageId(const PAGE_ID_DESCRIPTOR& Id) {
  if (!gPageIdList.Contains(Id) && !gPageIdList.Append(Id)) return std::nullopt;
  return gPageIdList.IndexOf(Id);
}

// A form map is titled by its standard method, or else by its first.
EFI_STATUS ReadFormTitle(IfrOp Form, PAGE_DESCRIPTOR& Page) {
  Page.Title = Form.As<EFI_IFR_FORM>().FormTitle;
  if (Form.Code() == EFI_IFR_FORM_OP) return EFI_SUCCESS;

  ByteReader Methods{Form.After<EFI_FORM_ID>()};
  if (Methods.Remaining() < sizeof(EFI_IFR_FORM_MAP_METHOD)) return EFI_INVALID_PARAMETER;
  while (!Methods.Empty()) {
    const auto Method = Methods.Read<EFI_IFR_FORM_MAP_METHOD>();
    if (Method.MethodIdentifier != EFI_HII_STANDARD_FORM_GUID) continue;
    Page.Title = Method.MethodTitle;
    Page.Flags |= PAGE_FLAG_STANDARD_FORM_MAP;
    break;
  }
  return EFI_SUCCESS;
}

bool IsServiceFormSet(const EFI_GUID& Guid) {
  return Guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID || Guid == EFI_HII_USER_CREDENTIAL_FORMSET_GUID;
}

// Decides how the user reaches the first form of a form set that the setup data does not know.
void PlaceRootForm(const HII_FORMSET_ENTRY& FormSet, PAGE_DESCRIPTOR& Page) {
  const EFI_GUID& Guid = FormSet.Id.FormSetGuid;
  Page.Title = FormSet.Header().FormSetTitle;
  if (gSendFormRequest) {
    const EFI_GUID* Wanted = gSendFormRequest->FormSetGuid;
    if (Wanted ? Guid != *Wanted : IsServiceFormSet(Guid)) Page.Flags |= PAGE_FLAG_FORMSET_ROOT;
    return;
  }
  Page.Flags |= PAGE_FLAG_FORMSET_ROOT;
  if (IsServiceFormSet(Guid)) return;
  Page.Flags |= PAGE_FLAG_ATTACH;
  Page.ParentPage = gFormSetParentPage;
}

// The form's record of an earlier package, or a new one.
PAGE_DESCRIPTOR* ClaimPage(HII_FORMSET_ENTRY& FormSet, UINT16 PageNumber) {
  if (PageNumber < gPageList.Size()) return &gPageList[PageNumber];
  PAGE_DESCRIPTOR* Page = gPageList.Append({.PageNumber = PageNumber});
  return Page && FormSet.Pages.Append(PageNumber) ? Page : nullptr;
}

EFI_STATUS ParseForm(HII_FORMSET_ENTRY& FormSet, const FORM_CONTEXT& Context, const FormMap::FORM& Form) {
  const std::optional<UINT16> PageIdIndex = FindOrAddPageId(FormSet.Id);
  PAGE_DESCRIPTOR* Page = PageIdIndex ? ClaimPage(FormSet, Form.PageNumber) : nullptr;
  if (!Page) return EFI_OUT_OF_RESOURCES;

  Page->PageIdIndex = *PageIdIndex;
  Page->FormId = Form.FormId;
  Page->ParentPage = Context.Forms.ParentPageOf(Form);
  Page->Flags = 0;
  RETURN_IF_ERROR(ReadFormTitle(Form.Op, *Page));
  if (Page->ParentPage == 0 && !HasStaticPages(FormSet.Id.FormSetGuid)) PlaceRootForm(FormSet, *Page);
  Page->HiiHandle = FormSet.Handle;
  return ParseFormBody(Context, Form.Op, *Page);
}

EFI_STATUS ParseStoresAndForms(HII_FORMSET_ENTRY& FormSet) {
  VarStoreMap Stores{FormSet};
  FormMap Forms;
  RETURN_IF_ERROR(Stores.AddDefaultVariable());
  RETURN_IF_ERROR(Forms.Build(FormSet));

  const FORM_CONTEXT Context{FormSet, Forms, Stores};
  UINTN NextForm = 0;
  const IfrOp End = FormSet.Package->FormSet().NextSibling();
  for (IfrOp Op = FormSet.Package->FormSet(); Op != End; Op = NextFormSetOp(Op)) {
    if (IsVarStoreOp(Op.Code())) RETURN_IF_ERROR(Stores.ParseVarStore(Op));
    if (IsFormOp(Op.Code())) RETURN_IF_ERROR(ParseForm(FormSet, Context, Forms.Forms()[NextForm++]));
  }
  return Forms.Forms().empty() ? EFI_SUCCESS : AddRootLink(gPageList[Forms.Forms().front().PageNumber]);
}

}  // namespace

EFI_STATUS ParseFormSet(HII_FORMSET_ENTRY& FormSet) {
  FormSet.Parsed = true;
  if (!HasAcceptedClass(FormSet.Package->FormSet())) return EFI_ABORTED;

  // The pages made before a failure stay, and need their index too.
  const EFI_STATUS Status = ParseStoresAndForms(FormSet);
  RETURN_IF_ERROR(FormSet.IndexQuestions());
  RETURN_IF_ERROR(Status);
  return !gSendFormRequest && FormSet.Id.FormSetGuid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID ? EFI_ABORTED : EFI_SUCCESS;
}
