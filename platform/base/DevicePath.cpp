#include "platform/base/DevicePath.h"

#include <limits>

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"

namespace {

constexpr UINTN HEADER_SIZE = sizeof(EFI_DEVICE_PATH_PROTOCOL);

bool IsMalformed(const EFI_DEVICE_PATH_PROTOCOL* Node) { return Node->Type == 0 || Node->Length < HEADER_SIZE; }

// Without the end node.
ByteView NodesOf(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  UINTN Size = 0;
  for (auto Node = Path; !IsDevicePathEnd(Node); Node = NextDevicePathNode(Node)) Size += Node->Length;
  return BytesAt(Path, Size);
}

DevicePathPtr JoinNodes(std::initializer_list<ByteView> Pieces) {
  UINTN Size = HEADER_SIZE;
  for (const ByteView Piece : Pieces) Size += Piece.size();
  DevicePathPtr Path{static_cast<EFI_DEVICE_PATH_PROTOCOL*>(AllocPool(Size))};
  if (!Path) return nullptr;

  ByteSpan Room{reinterpret_cast<UINT8*>(Path.Get()), Size};
  for (const ByteView Piece : Pieces) Room = Room.subspan(CopyBytes(Room, Piece));
  CopyBytes(Room, BytesOf(END_DEVICE_PATH));
  return Path;
}

}  // namespace

bool IsDevicePathEnd(const EFI_DEVICE_PATH_PROTOCOL* Node) {
  return !Node || IsMalformed(Node) || Node->Is(END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE);
}

const EFI_DEVICE_PATH_PROTOCOL* FindDevicePathNode(const EFI_DEVICE_PATH_PROTOCOL* Path, UINT8 Type, UINT8 SubType) {
  for (auto Node = Path; !IsDevicePathEnd(Node); Node = NextDevicePathNode(Node)) {
    if (Node->Is(Type, SubType)) return Node;
  }
  return nullptr;
}

UINTN GetDevicePathLength(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  if (!Path) return 0;
  const ByteView Nodes = NodesOf(Path);
  const auto Last = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Nodes.data() + Nodes.size());
  return Nodes.size() + (IsMalformed(Last) ? 0 : HEADER_SIZE);
}

DevicePathPtr DevicePathFromBytes(ByteView Bytes) {
  for (ByteReader Reader{Bytes};;) {
    const UINTN Size = Reader.Position();
    const auto Node = Reader.Read<EFI_DEVICE_PATH_PROTOCOL>();
    Reader.Skip(Node.Length - HEADER_SIZE);
    if (Reader.Failed() || IsDevicePathEnd(&Node)) return JoinNodes({Bytes.first(Size)});
  }
}

DevicePathPtr DuplicateDevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path) { return JoinNodes({NodesOf(Path)}); }

DevicePathPtr AppendDevicePath(const EFI_DEVICE_PATH_PROTOCOL* First, const EFI_DEVICE_PATH_PROTOCOL* Second) {
  return JoinNodes({NodesOf(First), NodesOf(Second)});
}

DevicePathPtr AppendDevicePathNode(const EFI_DEVICE_PATH_PROTOCOL* Path, const EFI_DEVICE_PATH_PROTOCOL* Node) {
  return JoinNodes({NodesOf(Path), BytesAt(Node, IsDevicePathEnd(Node) ? 0 : Node->Length)});
}

DevicePathPtr FileDevicePath(EFI_HANDLE Device, const CHAR16* FileName) {
  const ByteView Name = BytesAt(FileName, TextSize(FileName));
  if (!FileName || HEADER_SIZE + Name.size() > std::numeric_limits<UINT16>::max()) return nullptr;
  const EFI_DEVICE_PATH_PROTOCOL Header{MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP,
                                        static_cast<UINT16>(HEADER_SIZE + Name.size())};
  return JoinNodes({NodesOf(Device ? ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Device) : nullptr), BytesOf(Header), Name});
}
