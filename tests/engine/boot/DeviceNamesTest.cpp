#include <gtest/gtest.h>

#include "engine/board/SataPorts.h"
#include "engine/boot/devices/DeviceNames.h"
#include "engine/boot/options/BootOptions.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/ComponentName.h"
#include "platform/uefi/FileSystem.h"
#include "platform/uefi/PciIo.h"
#include "tests/host/Registers.h"
#include "tests/support/BootOptions.h"

namespace {

using namespace Host;

Bytes SataNode() { return PathNode(MESSAGING_DEVICE_PATH, MSG_SATA_DP, Bytes(6)); }

Bytes PartitionNode(UINT32 Number, UINT8 SignatureType) {
  const HARDDRIVE_DEVICE_PATH Node{
      {MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, sizeof Node}, Number, 0, 0, {0xAB, 1}, 1, SignatureType};
  return ToBytes(BytesOf(Node));
}

UINT32 gControllerId, gChannel;

// A 2 GB disk on a controller of its own.
EFI_HANDLE AddSataDisk(UINT8 Device, UINT8 Function) {
  static EFI_PCI_IO_PROTOCOL PciIo{
      .Pci = {.Read = [](EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, UINT32, UINTN, void* Id) EFIAPI {
        memcpy(Id, &gControllerId, sizeof gControllerId);
        return EFI_SUCCESS;
      }}};
  static EFI_DISK_INFO_PROTOCOL DiskInfo{.WhichIde = [](EFI_DISK_INFO_PROTOCOL*, UINT32* Channel, UINT32*) EFIAPI {
    *Channel = gChannel;
    return EFI_SUCCESS;
  }};
  static EFI_BLOCK_IO_MEDIA Media{.MediaPresent = true, .BlockSize = 512, .LastBlock = (4 << 20) - 1};
  static EFI_BLOCK_IO_PROTOCOL BlockIo{.Media = &Media};
  static UINT8 Bridge;

  EFI_HANDLE Controller = AddDevice(MakePath({PciNode(++Bridge, 0), PciNode(Device, Function)}));
  InstallProtocol(Controller, &PciIo);
  EFI_HANDLE Disk = AddDevice(MakePath({PathOf(Controller), SataNode()}));
  InstallProtocol(Disk, &DiskInfo);
  InstallProtocol(Disk, &BlockIo);
  return Disk;
}

TEST(DeviceNames, APathIsPrintedNodeByNode) {
  const std::pair<Bytes, std::u16string> Cases[] = {
      {MakePath({PciRootNode(), PciNode(0x1F, 2), SataNode(), PartitionNode(1, 2)}),
       u"PCI(1F|2)\\DevicePath(Type 3, SubType 12)HD(Part1,Sig000001ab-0000-0000-0000-000000000000)"},
      {MakePath({PartitionNode(2, 1), FileNode(u"\\a.efi")}), u"HD(Part2,Sig000001AB)\\a.efi\\"},
      {MakePath({Bytes{3, 1, 6, 0, 1, 0}, Bytes{3, 2, 4, 0}}), u"ATA(Sec,Ma)\\SCSI(0,0)\\"},
      {MakePath({FileNode(std::u16string(600, u'x')), PciNode(1, 0)}), std::u16string(511, u'x')},
  };
  for (const auto& [Path, Text] : Cases) EXPECT_EQ(ViewOf(DevicePathToDisplayString(AsPath(Path))), Text);
}

TEST(DeviceNames, TheConnectorFollowsFromControllerChannelAndStraps) {
  const struct {
    UINT8 Device, Function;
    UINT32 Id, Channel, Strap;
    UINT16 Port;
  } Cases[] = {
      {0, 1, 0x43B71022, 2, 0, 4},
      {0, 1, 0x43B71022, 4, 0, 2},
      {0, 1, 0x43B71022, 8, 0, SATA_PORT_UNKNOWN},
      {0, 0, 0x79011022, 5, 0, SATA_PORT_M2},
      {0, 0, 0x79011022, 5, 0x80, 5},
      {0, 0, 0x79011022, 1, 0, 5},
      {0, 2, 0x79041022, 3, 0x80, SATA_PORT_M2},
      {0x1F, 2, 0x29228086, 0, 0, SATA_PORT_UNKNOWN},
  };
  SetCpuid(0x80000001, {.Eax = 0x870F10, .Ebx = 2u << 28});
  for (const auto& Case : Cases) {
    gControllerId = Case.Id;
    gChannel = Case.Channel;
    SetRegister(HardwareSpace::Memory, 0xFED8173E, Case.Strap);
    EXPECT_EQ(GetSataPortNumber(AddSataDisk(Case.Device, Case.Function)), Case.Port) << &Case - Cases;
  }
}

TEST(DeviceNames, OptionsTellTheirDisk) {
  static EFI_BLOCK_IO_MEDIA Media{.MediaPresent = true, .LogicalPartition = true, .BlockSize = 512};
  static EFI_BLOCK_IO_PROTOCOL BlockIo{.Media = &Media};
  static EFI_SIMPLE_FILE_SYSTEM_PROTOCOL FileSystem;
  static EFI_COMPONENT_NAME2_PROTOCOL Names{
      .GetControllerName = [](EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE, const CHAR8*, const CHAR16** Name)
                               EFIAPI {
                                 *Name = u"Model 7   ";
                                 return EFI_SUCCESS;
                               }};
  gControllerId = 0x43B71022;
  const EFI_HANDLE Disk = AddSataDisk(0, 1);
  EFI_HANDLE Driver = nullptr;
  InstallProtocol(Driver, &Names);
  void* Opened;
  gBS->OpenProtocol(Disk, &EFI_DISK_INFO_PROTOCOL::Guid, &Opened, Driver, Disk, EFI_OPEN_PROTOCOL_BY_DRIVER);
  for (const UINT16 Number : {1, 2, 3}) {
    PutBootOption(Number, {u"System", MakePath({PartitionNode(Number, 2), FileNode(u"\\a.efi")})});
    if (Number == 3) continue;
    EFI_HANDLE Partition = AddDevice(MakePath({PathOf(Disk), PartitionNode(Number, 2)}));
    InstallProtocol(Partition, &BlockIo);
    if (Number == 1) InstallProtocol(Partition, &FileSystem);
  }
  PutBootOption(4, {u"Disk  ", MakePath({PathOf(Disk), PartitionNode(1, 2)})});
  Enumerate();
  RenameHardDiskBootOptions();

  EXPECT_EQ(ViewOf(FindBootOption(1)->Description), u"System (SATA6G_1: Model 7)");
  EXPECT_EQ(ViewOf(FindBootOption(2)->Description), u"System (Drive not present)");
  EXPECT_EQ(ViewOf(FindBootOption(3)->Description), u"System");
  EXPECT_EQ(ViewOf(FindBootOption(4)->Description), u"Disk (2048MB) ");
}

}  // namespace
