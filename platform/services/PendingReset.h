// A reset that another driver wants carried out once the logo is on the screen.
#pragma once

#include "platform/uefi/Base.h"

struct PENDING_RESET_PROTOCOL {
  static constexpr EFI_GUID Guid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  BOOLEAN Pending;
  UINT8 ResetType;
};
