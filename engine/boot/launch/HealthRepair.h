// Having a boot device repaired by its driver.
#pragma once

#include "platform/uefi/DevicePath.h"

// Succeeds when the device on the path is healthy afterwards. EFI_UNSUPPORTED when it is not, or no driver reports on
// it.
EFI_STATUS RepairDriverHealthBeforeBoot(const EFI_DEVICE_PATH_PROTOCOL* Path);
