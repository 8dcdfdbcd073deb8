// What the board's drive security tells the power-on password prompt.
#pragma once

#include "platform/uefi/Base.h"

struct DRIVE_SECURITY_STATE_PROTOCOL {
  static constexpr EFI_GUID Guid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  BOOLEAN ReplacesPowerOnPrompt;
  UINT8 Reserved[68];
  BOOLEAN PromptAnyway;
};
static_assert(offsetof(DRIVE_SECURITY_STATE_PROTOCOL, PromptAnyway) == 69);
