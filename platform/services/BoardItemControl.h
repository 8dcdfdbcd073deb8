// The switches with which a board turns items of the driver on and off.
#pragma once

#include "platform/uefi/Base.h"

struct BOARD_ITEM_CONTROL {
  static constexpr CHAR16 Name[] = u"SIBoardItemControl";
  static constexpr EFI_GUID Guid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;

  UINT8 Unused0;
  BOOLEAN BootMenuKey;
  UINT8 Unused1[5];
  BOOLEAN ShowPostPrompt;
  UINT8 Unused2;
  BOOLEAN HideBanner;
  UINT8 Unused3[11];
  BOOLEAN DriveMasterPassword;
  UINT8 Unused4[2];
  BOOLEAN InternetUpdate;
  UINT8 Unused5[4];
};
static_assert(sizeof(BOARD_ITEM_CONTROL) == 29 && offsetof(BOARD_ITEM_CONTROL, ShowPostPrompt) == 7 &&
              offsetof(BOARD_ITEM_CONTROL, DriveMasterPassword) == 21);
