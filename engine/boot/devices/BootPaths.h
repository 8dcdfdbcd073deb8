// Finding the device that a boot option's path, which may be a short form, stands for.
#pragma once

#include "platform/base/DevicePath.h"

// The handle with the protocol that lies furthest along the path; null when there is none.
EFI_HANDLE LocateDevice(const EFI_GUID& Protocol, const EFI_DEVICE_PATH_PROTOCOL* Path);

inline bool IsHardDriveShortPath(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  return Path->Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP);
}

// Null when no partition has the number and signature.
DevicePathPtr ExpandHardDriveShortPath(const EFI_DEVICE_PATH_PROTOCOL* ShortPath);

// The volume whose default boot file stands in when the path itself cannot be loaded: one of the USB device that a
// class or WWID path describes, or the one at which the path ends. Null when there is none.
EFI_HANDLE FindDefaultBootFileVolume(const EFI_DEVICE_PATH_PROTOCOL* Path);

// Leaves no image behind when it fails.
EFI_STATUS LoadBootImage(const EFI_DEVICE_PATH_PROTOCOL* Path, EFI_HANDLE& Image);
EFI_STATUS LoadDefaultBootFile(EFI_HANDLE Volume, EFI_HANDLE& Image);
