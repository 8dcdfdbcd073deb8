#include "forms/controls/runner/Application.h"

#include "forms/conditions/Conditions.h"
#include "forms/controls/runner/HotItems.h"
#include "forms/controls/runner/Page.h"

namespace {

ORV_PAGE* GetActivePage() { return gApplication ? gApplication->ActivePage() : nullptr; }

}  // namespace

ORV_APPLICATION::ORV_APPLICATION() = default;
ORV_APPLICATION::~ORV_APPLICATION() = default;

EFI_STATUS ORV_APPLICATION::Initialize() {
  if (gPageList.Empty() || !Pages.Resize(gPageList.Size())) return EFI_OUT_OF_RESOURCES;
  for (UINTN PageNumber = 0; PageNumber < Pages.Size(); ++PageNumber) RebuildPage(PageNumber);
  return EFI_SUCCESS;
}

EFI_STATUS ORV_APPLICATION::RebuildPage(UINTN PageNumber) {
  const PAGE_DESCRIPTOR* Record = GetPageByIndex(PageNumber);
  if (!Record) return EFI_NOT_FOUND;
  if (PageNumber >= Pages.Size() && !Pages.Resize(gPageList.Size())) return EFI_OUT_OF_RESOURCES;
  Pages[PageNumber].Reset();
  if (!Record->IsLive() && PageNumber != 0) return EFI_SUCCESS;

  PoolPtr<ORV_PAGE> Page{new ORV_PAGE};
  if (!Page) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(Page->Initialize(*Record));
  Pages[PageNumber] = std::move(Page);
  return EFI_SUCCESS;
}

ORV_PAGE* ORV_APPLICATION::GetPage(UINTN PageNumber) const {
  return PageNumber < Pages.Size() ? Pages[PageNumber].Get() : nullptr;
}

void ORV_APPLICATION::ShowPage(UINT16 PageNumber, NAVIGATION How) {
  CurrentPage = PageNumber;
  PageChanged = true;
  NavigationRequest = How;
}

EFI_STATUS ORV_APPLICATION::HandleAction(ORV_INPUT_EVENT& Event) {
  if (RunHotKey(Event) || RunHotClick(Event)) {
    Event.ClearAction();
    return EFI_SUCCESS;
  }
  return Event.IsKey() && (Event.Key.IsLockKey() || Event.Key.IsEmpty()) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS CreateApplication() {
  gApplication.Reset(new ORV_APPLICATION);
  const EFI_STATUS Status = gApplication ? gApplication->Initialize() : EFI_OUT_OF_RESOURCES;
  if (EFI_ERROR(Status)) gApplication.Reset();
  return Status;
}

ORV_CONTROL* FindControlOnPage(UINTN PageNumber, const CONTROL_DESCRIPTOR& Question) {
  const ORV_PAGE* Page = gApplication ? gApplication->GetPage(PageNumber) : nullptr;
  return Page ? Page->Main.FindControl(Question) : nullptr;
}

ORV_CONTROL* FindControlOnActivePage(const CONTROL_DESCRIPTOR& Question) {
  return gApplication ? FindControlOnPage(gApplication->CurrentPage, Question) : nullptr;
}

bool IsPageEditing() { return GetActivePage() && GetActivePage()->Main.IsEditing(); }

bool AcceptsGlobalInput() { return GetActivePage() && !IsModalPage(gApplication->CurrentPage); }

bool CheckActivePageInconsistency() { return GetActivePage() && CheckPageInconsistency(GetActivePage()->Descriptor()); }
