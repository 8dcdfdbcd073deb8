// Message boxes, which wait for their answer, and confirmation pages, which do not.
#pragma once

#include "engine/FrontEnd.h"
#include "screens/tree/Pages.h"

// ShowMessageBox and ShowMessageBoxTexts are in engine/FrontEnd.h. Kind is a MESSAGE_BOX_KIND. Choice may be null, and
// receives a MESSAGE_BOX_ANSWER; a box that cannot be shown is declined, and the status is then EFI_OUT_OF_RESOURCES.
EFI_STATUS ShowMessageBoxById(EFI_STRING_ID Title, EFI_STRING_ID Text, UINT8 Kind, UINT8* Choice = nullptr);
EFI_STATUS ShowMessageBoxWithText(EFI_STRING_ID Title, const CHAR16* Text, UINT8 Kind, UINT8* Choice = nullptr);

// What the two buttons of a confirmation page run, once the current page is back. Either may be null.
struct DIALOG_ACTION {
  void (*Accept)() = nullptr;
  void (*Decline)() = nullptr;
};

// Shows the question with Ok and Cancel, and returns. Esc goes back to the current page and runs neither.
void ShowConfirmDialog(EFI_STRING_ID Title, EFI_STRING_ID Text, DIALOG_ACTION Action = {});
