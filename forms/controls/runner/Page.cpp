#include "forms/controls/runner/Page.h"

#include "engine/lib/HiiString.h"
#include "engine/setup/SetupData.h"
#include "forms/conditions/Conditions.h"
#include "forms/controls/runner/Application.h"
#include "forms/parser/DynamicPages.h"
#include "forms/tables/PageHistory.h"
#include "strings/TextPages.h"

ORV_FRAME& ORV_PAGE::FrameOfType(FRAME_TYPE Type) {
  if (Type == FRAME_TYPE_MAIN) return Main;
  return Side(Type);
}

EFI_STATUS ORV_PAGE::Initialize(const PAGE_DESCRIPTOR& Page) {
  PageNumber = Page.PageNumber;
  for (const FRAME_INFO& Info : *gFrameLayout) RETURN_IF_ERROR(FrameOfType(Info.FrameType).Initialize(Info, Page));
  Side(FRAME_TYPE_TITLE).SetFrameText(gHiiHandle, gScreenStrings.DefaultTitle);
  Side(FRAME_TYPE_STATUS_LINE).SetFrameText(gHiiHandle, gScreenStrings.DefaultMenuBar);
  Side(FRAME_TYPE_KEY_LEGEND).SetFrameText(gHiiHandle, STR_PAGE_KEY_LEGEND);
  return EFI_SUCCESS;
}

void ORV_PAGE::UpdateHelpText() {
  SideFrame& Help = Side(FRAME_TYPE_HELP);
  Help.SetFrameText(gHiiHandle, STR_NO_HELP);
  if (const ORV_CONTROL* Focused = Main.FocusedControl()) {
    Help.SetFrameText(Focused->Descriptor.HiiHandle, Focused->Descriptor.Help);
  }
}

EFI_STATUS ORV_PAGE::Draw() {
  if (gApplication->PageChanged) gApplication->NavigationRequest = NAVIGATION::None;
  // First, since it settles the focus and so the help.
  Main.Draw();
  if (Main.IsEditing()) return EFI_SUCCESS;
  UpdateHelpText();
  for (SideFrame& Frame : SideFrames) Frame.Draw();
  return EFI_SUCCESS;
}

EFI_STATUS ORV_PAGE::ReturnToParent() {
  const UINT16 Parent = Descriptor().ParentPage;
  if (Parent == PageNumber) return EFI_UNSUPPORTED;
  if (CheckPageInconsistency(Descriptor())) return EFI_SUCCESS;
  Main.Rewind();
  gApplication->ShowPage(FindParentPage(PageNumber).value_or(Parent), NAVIGATION::Link);
  return EFI_SUCCESS;
}

EFI_STATUS ORV_PAGE::OfferToFrames(ORV_INPUT_EVENT& Event) {
  if (!EFI_ERROR(Main.HandleAction(Event))) return EFI_SUCCESS;
  for (SideFrame& Frame : SideFrames) {
    if (!EFI_ERROR(Frame.HandleAction(Event))) return EFI_SUCCESS;
  }
  return HandleUntaken(Event);
}

EFI_STATUS ORV_PAGE::HandleUntaken(ORV_INPUT_EVENT& Event) {
  if (IsModalPage(PageNumber)) {
    if (Event.IsKey()) Event.ClearAction();
    return EFI_UNSUPPORTED;
  }
  if (Event.Action() != ORV_ACTION_ABORT) return EFI_UNSUPPORTED;
  if (Descriptor().ParentPage != 0) return ReturnToParent();

  // A top-level page has somewhere to return to only when a link led to it.
  if (!gApplication->ActivePage()) return EFI_ABORTED;
  const std::optional<UINT16> Origin = FindParentPage(gApplication->CurrentPage);
  if (!Origin) return EFI_NOT_FOUND;
  gApplication->ShowPage(*Origin, NAVIGATION::Link);
  return EFI_SUCCESS;
}

EFI_STATUS ORV_PAGE::HandleAction(ORV_INPUT_EVENT& Event) {
  EFI_STATUS Status = OfferToFrames(Event);
  if (!Main.IsEditing() && ProcessPendingFormChanges()) {
    RequestPageRedraw();
    Status = EFI_SUCCESS;
  }
  if (!EFI_ERROR(Status)) RecordPageNavigation(PageNumber, gApplication->CurrentPage);
  return Status;
}
