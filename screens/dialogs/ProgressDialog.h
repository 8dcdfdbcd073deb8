// The post manager's progress box while setup runs.
#pragma once

#include "platform/services/PostManager.h"

// Each call draws once and returns. An update needs a Handle, which is not looked at; nor are the legend and the key.
EFI_STATUS EFIAPI ShowProgressDialogOnce(UINT8 Operation, const CHAR16* Title, const CHAR16* Message,
                                         const CHAR16* Legend, UINTN Percent, void** Handle,
                                         MSGBOX_HOT_KEY* KeyPressed);
