// A modal list to choose from: the post manager's menu while setup runs.
#pragma once

#include "platform/services/PostManager.h"

// *Selection is the chosen row's position in Items. EFI_UNSUPPORTED when the popup was left without a choice. A title
// or legend of 0xFFFF is none.
EFI_STATUS EFIAPI ShowPostMenuPopup(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken, EFI_STRING_ID LegendToken,
                                    POST_MENU_ITEM* Items, UINT16 Count, UINT16* Selection);
