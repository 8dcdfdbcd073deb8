// What the firmware knows of a loaded image.
#pragma once

#include "platform/uefi/SystemTable.h"

struct EFI_LOADED_IMAGE_PROTOCOL {
  static constexpr EFI_GUID Guid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

  UINT32 Revision;
  EFI_HANDLE ParentHandle;
  EFI_SYSTEM_TABLE* SystemTable;
  EFI_HANDLE DeviceHandle;
  EFI_DEVICE_PATH_PROTOCOL* FilePath;
  void* Reserved;
  UINT32 LoadOptionsSize;
  void* LoadOptions;
  void* ImageBase;
  UINT64 ImageSize;
  EFI_MEMORY_TYPE ImageCodeType;
  EFI_MEMORY_TYPE ImageDataType;
  EFI_STATUS(EFIAPI* Unload)(EFI_HANDLE Image);
};
