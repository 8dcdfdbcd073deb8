#include "tests/host/Paths.h"

#include <list>

#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr EFI_DEVICE_PATH_PROTOCOL END_NODE{END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, sizeof END_NODE};

struct InstalledPaths : std::list<Bytes> {};

}  // namespace

Bytes PathNode(UINT8 Type, UINT8 SubType, ByteView Data) {
  const EFI_DEVICE_PATH_PROTOCOL Header{Type, SubType, static_cast<UINT16>(sizeof Header + Data.size())};
  Bytes Node = ToBytes(BytesOf(Header));
  Append(Node, Data);
  return Node;
}

Bytes PciRootNode() { return PathNode(ACPI_DEVICE_PATH, ACPI_DP, BytesOf(UINT64{PCI_ROOT_HID})); }
Bytes PciNode(UINT8 Device, UINT8 Function) {
  return PathNode(HARDWARE_DEVICE_PATH, HW_PCI_DP, Bytes{Function, Device});
}
Bytes VendorNode(const EFI_GUID& Guid) { return PathNode(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, BytesOf(Guid)); }

Bytes FileNode(const std::u16string& Name) {
  return PathNode(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, BytesWithTerminator(Name));
}

Bytes MakePath(std::initializer_list<Bytes> Pieces) {
  Bytes Path;
  for (Bytes Piece : Pieces) {
    Append(Piece, BytesOf(END_NODE));
    Append(Path, PathNodes(AsPath(Piece)));
  }
  Append(Path, BytesOf(END_NODE));
  return Path;
}

ByteView PathNodes(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const auto* First = reinterpret_cast<const UINT8*>(Path);
  for (UINTN Size = 0;;) {
    const auto* Node = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(First + Size);
    if (Node->Type == END_DEVICE_PATH_TYPE) return {First, Size};
    if (Node->Length < sizeof *Node) Abort("The firmware was given a device path that it would walk for ever");
    Size += Node->Length;
  }
}

EFI_HANDLE AddDevice(const Bytes& Path) {
  return Install(nullptr, EFI_DEVICE_PATH_PROTOCOL::Guid, The<InstalledPaths>().emplace_back(Path).data());
}

Bytes PathOf(EFI_HANDLE Handle) {
  void* Path = nullptr;
  if (EFI_ERROR(gBS->HandleProtocol(Handle, &EFI_DEVICE_PATH_PROTOCOL::Guid, &Path))) return {};
  return MakePath({ToBytes(PathNodes(static_cast<EFI_DEVICE_PATH_PROTOCOL*>(Path)))});
}

}  // namespace Host
