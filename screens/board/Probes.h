// Small questions to the processor and to the PCI functions.
#pragma once

#include "platform/uefi/DevicePath.h"

enum PROCESSOR_TYPE_CODE : UINT8 {
  PROCESSOR_TYPE_UNKNOWN,
  PROCESSOR_TYPE_1,  // has a DCT memory controller; the others have UMCs
  PROCESSOR_TYPE_2,
  PROCESSOR_TYPE_3,
  PROCESSOR_TYPE_4,
  PROCESSOR_TYPE_5,
};

PROCESSOR_TYPE_CODE GetProcessorTypeCode();
bool IsFamily17hModel08hCpu();
// By how many degrees the processor's fan curves are shifted down.
UINT8 GetProcessorTemperatureOffset();

// Whether the PCI function on the path is an AHCI or NVMe controller other than the chipset's.
bool IsAddOnStorageController(const EFI_DEVICE_PATH_PROTOCOL* Path);
