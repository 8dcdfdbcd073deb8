// Device paths for tests: MakePath({PciRootNode(), PciNode(0x1F, 2), FileNode(u"\\a.efi")}).
#pragma once

#include <string>

#include "platform/uefi/DevicePath.h"
#include "tests/host/Variables.h"

namespace Host {

constexpr UINT32 PCI_ROOT_HID = 0x0A0341D0;

Bytes PathNode(UINT8 Type, UINT8 SubType, ByteView Data);
Bytes PciRootNode();
Bytes PciNode(UINT8 Device, UINT8 Function);
Bytes VendorNode(const EFI_GUID& Guid);
Bytes FileNode(const std::u16string& Name);

// Joins nodes, or whole paths, and ends the result.
Bytes MakePath(std::initializer_list<Bytes> Pieces);

inline const EFI_DEVICE_PATH_PROTOCOL* AsPath(const Bytes& Path) {
  return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Path.data());
}

// The nodes before the first end node.
ByteView PathNodes(const EFI_DEVICE_PATH_PROTOCOL* Path);

// A new handle that carries a copy of the path.
EFI_HANDLE AddDevice(const Bytes& Path);

// Empty when the handle has none.
Bytes PathOf(EFI_HANDLE Handle);

}  // namespace Host
