// Readable names for device paths and disks.
#pragma once

#include "platform/base/Text.h"
#include "platform/uefi/DevicePath.h"

TextView WithoutTrailingBlanks(TextView Text);

// A compact text of at most 511 characters.
PoolString DevicePathToDisplayString(const EFI_DEVICE_PATH_PROTOCOL* Path);

// The disk that holds a partition; any other handle is its own answer.
EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE Handle);

// Null when no driver names the disk.
PoolString GetDiskModelName(EFI_HANDLE Handle);

// " (<size>MB) " when the path leads to a disk with a medium, else null.
PoolString GetDiskSizeText(const EFI_DEVICE_PATH_PROTOCOL* Path);

// Name with the connector and model of the drive that a short-form hard-drive path names; null when it is not there.
PoolString BootDeviceDisplayName(const EFI_DEVICE_PATH_PROTOCOL* ShortPath, const CHAR16* Name);

// Gives every short-form hard-drive option its display name.
void RenameHardDiskBootOptions();
