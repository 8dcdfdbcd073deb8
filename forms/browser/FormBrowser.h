// The Form Browser 2 protocol, through which other drivers show their forms and reach the values being edited.
#pragma once

#include <span>

#include "platform/uefi/Hii.h"

extern EFI_FORM_BROWSER2_PROTOCOL gFormBrowser2Protocol;

void UninstallOtherFormBrowsers();

// Runs the graphical setup until the user leaves it.
EFI_STATUS EnterSetup();

struct SEND_FORM_REQUEST {
  std::span<const EFI_HII_HANDLE> Handles;  // the only package lists that are parsed
  const EFI_GUID* FormSetGuid;              // may be null
};

// Null unless setup runs for a caller of SendForm.
extern const SEND_FORM_REQUEST* gSendFormRequest;

struct PAGE_DESCRIPTOR;

// Where setup starts during SendForm: the first form of the caller's form set. Null at other times.
const PAGE_DESCRIPTOR* GetSendFormStartPage();
