// Look-ups in the firmware's configuration table and volumes.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Pool.h"

// Null when the system table has no such entry.
void* GetConfigurationTableByGuid(const EFI_GUID& Guid);

struct FIRMWARE_SECTION {
  PoolPtr<UINT8> Data;
  UINTN Size = 0;

  std::span<UINT8> Bytes() const { return {Data.Get(), Size}; }
};

// The raw section of a file, from the first firmware volume that has it.
EFI_STATUS ReadRawSectionFromVolumes(const EFI_GUID& FileName, FIRMWARE_SECTION& Section);
