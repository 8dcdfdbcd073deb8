// Walking and building device paths. Every result has an end node, and is null when memory runs out.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Pool.h"
#include "platform/uefi/DevicePath.h"

using DevicePathPtr = PoolPtr<EFI_DEVICE_PATH_PROTOCOL>;

inline constexpr EFI_DEVICE_PATH_PROTOCOL END_DEVICE_PATH{END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE,
                                                          sizeof(EFI_DEVICE_PATH_PROTOCOL)};

// A malformed node (type 0, or shorter than its header) ends a path too.
bool IsDevicePathEnd(const EFI_DEVICE_PATH_PROTOCOL* Node);

inline const EFI_DEVICE_PATH_PROTOCOL* NextDevicePathNode(const EFI_DEVICE_PATH_PROTOCOL* Node) {
  return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(reinterpret_cast<const UINT8*>(Node) + Node->Length);
}

// The first such node, or null.
const EFI_DEVICE_PATH_PROTOCOL* FindDevicePathNode(const EFI_DEVICE_PATH_PROTOCOL* Path, UINT8 Type, UINT8 SubType);

// In bytes, with the end node unless a malformed node came first; 0 for null.
UINTN GetDevicePathLength(const EFI_DEVICE_PATH_PROTOCOL* Path);

// The whole nodes at the start of untrusted bytes, up to the first end node.
DevicePathPtr DevicePathFromBytes(ByteView Bytes);

// A null path or node counts as an empty one.
DevicePathPtr DuplicateDevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path);
DevicePathPtr AppendDevicePath(const EFI_DEVICE_PATH_PROTOCOL* First, const EFI_DEVICE_PATH_PROTOCOL* Second);
DevicePathPtr AppendDevicePathNode(const EFI_DEVICE_PATH_PROTOCOL* Path, const EFI_DEVICE_PATH_PROTOCOL* Node);

// The device's path, if it has one, followed by the file's name.
DevicePathPtr FileDevicePath(EFI_HANDLE Device, const CHAR16* FileName);
