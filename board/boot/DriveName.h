// What a drive calls itself.
#pragma once

#include "platform/base/Pool.h"
#include "platform/uefi/DevicePath.h"

namespace Board {

// The model of the drive on the path; "Disk" when it does not tell.
PoolString DriveName(const EFI_DEVICE_PATH_PROTOCOL* Path);

}  // namespace Board
