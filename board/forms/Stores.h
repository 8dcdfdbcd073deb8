// The variables in which the form set's questions are stored.
#pragma once

#include "platform/ifr/IfrBuilder.h"

namespace Board {

enum STORE : EFI_VARSTORE_ID {
  // The board's settings.
  STORE_SETUP = 1,
  STORE_LIGHTING,
  STORE_OVERCLOCKING,
  STORE_NETWORK_STACK,
  STORE_FANS,
  STORE_FAN_CURVES,
  STORE_SECURE_BOOT,

  // The driver's.
  STORE_LANGUAGE,
  STORE_TIMEOUT,
  STORE_PASSWORDS,
  STORE_BOOT_ORDER,
  STORE_DRIVER_ORDER,
  STORE_LEGACY_ORDER,
  STORE_KEY_STATES,

  // A condition on one of these makes a special item.
  STORE_LANGUAGE_CODES,
  STORE_BOOT_OPTION_COUNT,
  STORE_BOOT_ENTRY_COUNT,
  STORE_DRIVER_OPTION_COUNT,
  STORE_FORM_SET_COUNT,
  STORE_LEGACY_GROUP_COUNT,
  STORE_LEGACY_GROUP_SIZE,
  STORE_DRIVE_SECURITY,
  STORE_HEALTH_DRIVER_COUNT,
  STORE_HEALTH_CONTROLLER_COUNT,
  STORE_ACTIONS,
  STORE_SHELL,
  STORE_END,

  STORE_FIRST_SPECIAL = STORE_LANGUAGE_CODES,
};

struct VariableStore {
  STORE Id;
  const CHAR16* Name;
  EFI_GUID Guid;
  UINT16 Size;
  UINT32 Attributes;
  bool IsRouted = false;  // the driver asks the board's Config Access for it, instead of reading NVRAM
};

std::span<const VariableStore> Stores();

Ifr::Ops DeclareStores();

}  // namespace Board
