#include "forms/parser/FormLinks.h"

#include "engine/lib/HiiString.h"
#include "forms/parser/FormParser.h"
#include "forms/tables/Lookups.h"
#include "forms/values/ControlDefaults.h"

namespace {

// A wider gap sets the links from this one on apart from the main form set's.
constexpr UINTN FirstLinkOfSecondGroup = 7;

CONTROL_DESCRIPTOR gRootSeparator;
UINTN gRootLinkCount;

const PAGE_DESCRIPTOR* FindPageByDevicePath(EFI_HII_HANDLE Handle, EFI_STRING_ID PathId) {
  const PoolString Path = GetHiiString(Handle, PathId);
  return FindLivePage([&](const PAGE_DESCRIPTOR& Page) { return PageHasDevicePath(Page, ViewOf(Path)); });
}

bool DescendsFrom(UINT16 PageNumber, UINT16 Ancestor) {
  for (UINTN Steps = 0; PageNumber != 0 && PageNumber < gPageList.Size() && Steps < gPageList.Size(); ++Steps) {
    if (PageNumber == Ancestor) return true;
    PageNumber = gPageList[PageNumber].ParentPage;
  }
  return false;
}

void ResolveLinkByValue(CONTROL_DESCRIPTOR& Link) {
  const std::optional<EFI_HII_REF> Wanted = GetDefaultLinkTarget(Link);
  if (!Wanted) return;
  const PAGE_DESCRIPTOR* Target = Wanted->DevicePath != 0
                                      ? FindPageByDevicePath(Link.HiiHandle, Wanted->DevicePath)
                                      : FindPageByFormSetGuidAndFormId(Wanted->FormSetGuid, Wanted->FormId);
  const bool Found = Target && FindControlPosition(Target->PageNumber, Wanted->QuestionId);
  Link.DestPage = Found ? Target->PageNumber : Link.PageIndex;
  Link.RefQuestionId = Found ? Wanted->QuestionId : 0;
}

void ResolveFarLink(CONTROL_DESCRIPTOR& Link) {
  const auto Fields = Link.QuestionIfr.As<EFI_IFR_REF>();
  PAGE_DESCRIPTOR* Target =
      Fields.FormSetId != EFI_GUID{} ? FindPageByFormSetGuidAndFormId(Fields.FormSetId, Fields.FormId) : nullptr;
  // A link back to an ancestor must not close a ring of parents.
  if (Target && !DescendsFrom(Link.PageIndex, Target->PageNumber)) Target->ParentPage = Link.PageIndex;

  if (Link.QuestionIfr.Body().size() >= sizeof(EFI_IFR_REF)) {
    const PAGE_DESCRIPTOR* Device = FindPageByDevicePath(Link.HiiHandle, Fields.DevicePath);
    Link.DestPage = Device ? Device->PageNumber : Link.PageIndex;
    return;
  }
  if (!Target) Target = FindPageByFormSetGuidAndFormId(gPageList[Link.PageIndex].PageId().FormSetGuid, Fields.FormId);
  if (Target) Link.DestPage = Target->PageNumber;
}

}  // namespace

void StartRootLinks(const CONTROL_DESCRIPTOR& Separator, UINTN StaticLinks) {
  gRootSeparator = Separator;
  gRootLinkCount = StaticLinks;
}

EFI_STATUS AddRootLink(const PAGE_DESCRIPTOR& Target) {
  PAGE_DESCRIPTOR& Root = gPageList[0];
  for (CONTROL_DESCRIPTOR& Link : Root.Controls) {
    if (!Link.Has(CONTROL_FLAG_VALID) || Link.DestPage != Target.PageNumber || Link.HiiHandle != Target.HiiHandle)
      continue;
    Link.Prompt = Target.Title;
    return EFI_SUCCESS;
  }
  RETURN_IF_ERROR(AddControlRecord(Root, gRootSeparator));
  if (gRootLinkCount++ == FirstLinkOfSecondGroup) RETURN_IF_ERROR(AddControlRecord(Root, gRootSeparator));
  return AddControlRecord(Root, {.HiiHandle = Target.HiiHandle,
                                 .ControlType = CONTROL_TYPE_SUBMENU,
                                 .Flags = CONTROL_FLAG_VALID,
                                 .Prompt = Target.Title,
                                 .DestPage = Target.PageNumber});
}

void ResolveFormLinks() {
  ForEachLiveControl([](CONTROL_DESCRIPTOR& Control) {
    if (Control.QuestionIfr.Code() != EFI_IFR_REF_OP) return;
    const UINTN Length = Control.QuestionIfr.Body().size();
    if (Length == sizeof(EFI_IFR_QUESTION_HEADER)) ResolveLinkByValue(Control);
    if (Length >= offsetof(EFI_IFR_REF, FormSetId)) ResolveFarLink(Control);
  });
}
