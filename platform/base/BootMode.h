// Why the machine was started.
#pragma once

#include "platform/base/Firmware.h"
#include "platform/uefi/Hob.h"

inline EFI_BOOT_MODE GetBootMode() {
  const auto* HandOff = static_cast<EFI_HOB_HANDOFF_INFO_TABLE*>(GetConfigurationTableByGuid(EFI_HOB_LIST_GUID));
  return HandOff ? HandOff->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}

// Setup then consists of the flash utility alone.
inline bool IsFlashBootMode() {
  const EFI_BOOT_MODE Mode = GetBootMode();
  return Mode == BOOT_ON_FLASH_UPDATE || Mode == BOOT_IN_RECOVERY_MODE;
}
