// Carries out what a driver asks of the browser when its callback returns.
#pragma once

#include "platform/uefi/Hii.h"

// When submitting the page fails the user is told, and stays on it with the edits.
void ProcessBrowserActionRequest(EFI_BROWSER_ACTION_REQUEST Request);

inline bool IsDiscardRequest(EFI_BROWSER_ACTION_REQUEST Request) {
  return Request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD || Request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
}
