#include "forms/browser/ActionRequests.h"

#include "engine/FrontEnd.h"
#include "forms/values/Submit.h"

EFI_STATUS ProcessBrowserActionRequest(EFI_BROWSER_ACTION_REQUEST Request) {
  switch (Request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET: ConfirmResetWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: ConfirmSaveAndExit(); break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT: ConfirmExitWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY: return SubmitPage(gActiveFormPage);
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD: DiscardPage(gActiveFormPage); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
      RETURN_IF_ERROR(SubmitPage(gActiveFormPage));
      LeaveCurrentForm();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
      DiscardPage(gActiveFormPage);
      LeaveCurrentForm();
      break;
    default: break;
  }
  return EFI_SUCCESS;
}
