// The memory below 1 MiB in which old software searches for the firmware's tables.
#pragma once

#include "platform/uefi/Base.h"

struct LEGACY_REGION_PLACE {
  void* Address;
  UINTN Size;
};

struct LEGACY_REGION_PROTOCOL {
  static constexpr EFI_GUID Guid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;
  // A one-byte variable under the same GUID, which exists once the tables are there.
  static constexpr CHAR16 FilledFlagName[] = u"Exitflag";

  void* Reserved;
  // Copies Data into the region, and may tell where.
  EFI_STATUS(EFIAPI* Place)(const void* Data, UINTN Alignment, UINTN Size, LEGACY_REGION_PLACE* Where);
};
