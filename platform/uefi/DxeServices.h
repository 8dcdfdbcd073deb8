// The services of the driver dispatcher, found in the system's configuration table.
#pragma once

#include "platform/uefi/SystemTable.h"

struct EFI_DXE_SERVICES {
  static constexpr EFI_GUID Guid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  EFI_TABLE_HEADER Hdr;
  void* MemorySpaceServices[7];
  void* IoSpaceServices[6];
  EFI_STATUS(EFIAPI* Dispatch)();
  void* Schedule;
  void* Trust;
  EFI_STATUS(EFIAPI* ProcessFirmwareVolume)(const void* Volume, UINTN Size, EFI_HANDLE* Handle);
};
