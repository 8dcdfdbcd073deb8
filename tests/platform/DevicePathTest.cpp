/*
 * Compares device paths byte by byte with ones put together by the host helpers, first for joining
 * and then for malformed input.
 */
#include <gtest/gtest.h>

#include "platform/base/DevicePath.h"
#include "tests/host/Paths.h"

namespace {

using namespace Host;

Bytes Content(const DevicePathPtr& Path) { return ToBytes(BytesAt(Path.Get(), GetDevicePathLength(Path.Get()))); }

TEST(DevicePath, Joins) {
  const Bytes Root = MakePath({PciRootNode()}), Disk = MakePath({PciNode(1, 0), PciNode(2, 0)}),
              File = FileNode(u"\\a");
  EXPECT_EQ(Content(AppendDevicePath(AsPath(Root), AsPath(Disk))), MakePath({Root, Disk}));
  EXPECT_EQ(Content(AppendDevicePath(nullptr, nullptr)), MakePath({}));
  // Only the first node of the second path is appended.
  EXPECT_EQ(Content(AppendDevicePathNode(AsPath(Root), AsPath(Disk))), MakePath({Root, PciNode(1, 0)}));
  EXPECT_EQ(Content(AppendDevicePathNode(AsPath(Root), nullptr)), Root);
  EXPECT_EQ(Content(FileDevicePath(AddDevice(Disk), u"\\a")), MakePath({Disk, File}));
  EXPECT_EQ(Content(FileDevicePath(nullptr, u"\\a")), MakePath({File}));
}

TEST(DevicePath, ABadNodeEndsThePathAndCopiesGetAnEndNode) {
  const auto RootThen = [](const Bytes& Tail) {
    Bytes Path = PciRootNode();
    Path.insert(Path.end(), Tail.begin(), Tail.end());
    return Path;
  };
  // Lengths of 0 and 3, both below the four bytes of a node's header, and then a node of type 0.
  for (const Bytes& Bad : {Bytes{1, 1, 0, 0}, Bytes{1, 1, 3, 0}, Bytes{0, 1, 4, 0}}) {
    const Bytes Path = RootThen(Bad);
    // The length stops before the bad node and has no end node to count; the copy gains one.
    EXPECT_EQ(GetDevicePathLength(AsPath(Path)), PciRootNode().size());
    EXPECT_EQ(Content(DuplicateDevicePath(AsPath(Path))), MakePath({PciRootNode()}));
  }
  // Nothing at all, half a header, a length of 2, and a length of 6 with only five bytes there.
  for (const Bytes& Tail : {Bytes{}, Bytes{1, 1}, Bytes{1, 1, 2, 0}, Bytes{1, 1, 6, 0, 0}}) {
    EXPECT_EQ(Content(DevicePathFromBytes(RootThen(Tail))), MakePath({PciRootNode()}));
  }
}

}  // namespace
