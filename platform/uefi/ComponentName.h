// The Component Name protocol, through which a driver names itself and the controllers it manages.
#pragma once

#include "platform/uefi/Base.h"

struct EFI_COMPONENT_NAME2_PROTOCOL {
  static constexpr EFI_GUID Guid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
  // The protocol's first revision, which differs only in its three-letter language codes.
  static constexpr EFI_GUID FirstRevisionGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;

  EFI_STATUS(EFIAPI* GetDriverName)(EFI_COMPONENT_NAME2_PROTOCOL* This, const CHAR8* Language, const CHAR16** Name);
  EFI_STATUS(EFIAPI* GetControllerName)
  (EFI_COMPONENT_NAME2_PROTOCOL* This, EFI_HANDLE Controller, EFI_HANDLE Child, const CHAR8* Language,
   const CHAR16** Name);
  const CHAR8* SupportedLanguages;
};
