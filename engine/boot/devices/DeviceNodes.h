// Looking into the nodes of a device path that may have come from a variable.
#pragma once

#include "platform/base/DevicePath.h"
#include "platform/uefi/DevicePathNodes.h"

// A copy of the node as a T; what a short node lacks is zero.
template <class T>
T ReadNode(const EFI_DEVICE_PATH_PROTOCOL* Node) {
  T Copy{};
  CopyBytes(WritableBytesOf(Copy), BytesAt(Node, Node->Length));
  return Copy;
}

// for (const EFI_DEVICE_PATH_PROTOCOL* Node : NodesOf(Path)) visits all but the end node. Path may be null.
class NodesOf {
 public:
  explicit NodesOf(const EFI_DEVICE_PATH_PROTOCOL* Path) : Node(Path) {}

  NodesOf begin() const { return *this; }
  std::nullptr_t end() const { return nullptr; }
  const EFI_DEVICE_PATH_PROTOCOL* operator*() const { return Node; }
  void operator++() { Node = NextDevicePathNode(Node); }
  bool operator==(std::nullptr_t) const { return !Node || IsDevicePathEnd(Node); }

 private:
  const EFI_DEVICE_PATH_PROTOCOL* Node;
};

// Null for an empty path.
inline const EFI_DEVICE_PATH_PROTOCOL* LastNodeOf(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const EFI_DEVICE_PATH_PROTOCOL* Last = nullptr;
  for (const EFI_DEVICE_PATH_PROTOCOL* Node : NodesOf(Path)) Last = Node;
  return Last;
}
