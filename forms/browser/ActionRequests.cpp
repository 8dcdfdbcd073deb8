#include "forms/browser/ActionRequests.h"

#include "engine/FrontEnd.h"
#include "forms/browser/Callbacks.h"
#include "forms/tables/Tables.h"
#include "forms/values/Submit.h"

namespace {

// Drivers are also called before a form is shown, and after the last has gone.
bool SubmitShownPage() {
  const PAGE_DESCRIPTOR* Shown = GetPageByIndex(gActiveFormPage);
  if (!Shown || !Shown->IsLive()) return false;
  const EFI_HII_HANDLE Driver = Shown->HiiHandle;
  if (!WasSaved(SubmitPage(gActiveFormPage))) return false;
  InvokeSubmittedCallbacks(Driver);
  return true;
}

}  // namespace

void ProcessBrowserActionRequest(EFI_BROWSER_ACTION_REQUEST Request) {
  switch (Request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET: ConfirmResetWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: ConfirmSaveAndExit(); break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT: ConfirmExitWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY: SubmitShownPage(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD: DiscardPage(gActiveFormPage); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
      if (SubmitShownPage()) LeaveCurrentForm();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
      DiscardPage(gActiveFormPage);
      LeaveCurrentForm();
      break;
    default: break;
  }
}
