// The driver looks for drives behind the board's chipset, and the virtual machine has them on a controller of its own.
// So each SATA drive gets a second Disk Info at the place where it would be: port n of the machine is connector n + 1.

#include <algorithm>

#include "board/Services.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Protocol.h"
#include "platform/services/BoardInformation.h"
#include "platform/services/ProcessorSocket.h"
#include "platform/uefi/BlockIo.h"

namespace Board {
namespace {

constexpr UINTN CONNECTOR_COUNT = 6;
constexpr UINT32 PCI_ROOT_HID = 0x0A0341D0;
constexpr BOARD_CONFIGURATION CONFIGURATION{.ChipsetRootPort = 7};  // device 1, function 3

constexpr PCI_DEVICE_PATH PciNode(UINT8 Device, UINT8 Function) {
  return {{HARDWARE_DEVICE_PATH, HW_PCI_DP, sizeof(PCI_DEVICE_PATH)}, Function, Device};
}

struct [[gnu::packed]] ChipsetPath {
  ACPI_HID_DEVICE_PATH Root{{ACPI_DEVICE_PATH, ACPI_DP, sizeof(ACPI_HID_DEVICE_PATH)}, PCI_ROOT_HID, 0};
  PCI_DEVICE_PATH Bridge = PciNode(1, 3);
  PCI_DEVICE_PATH Controller = PciNode(0, 1);
  SATA_DEVICE_PATH Port{{MESSAGING_DEVICE_PATH, MSG_SATA_DP, sizeof(SATA_DEVICE_PATH)}};
  EFI_DEVICE_PATH_PROTOCOL End = END_DEVICE_PATH;
};

struct Connector {
  static Connector& Of(EFI_DISK_INFO_PROTOCOL* This) { return *reinterpret_cast<Connector*>(This); }

  EFI_DISK_INFO_PROTOCOL DiskInfo;
  EFI_HANDLE Drive;
  ChipsetPath Path;
};

Connector gConnectors[CONNECTOR_COUNT];

template <auto Member, class... Arguments>
EFI_STATUS EFIAPI AskDrive(EFI_DISK_INFO_PROTOCOL* This, Arguments... Each) {
  auto* Drive = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(Connector::Of(This).Drive);
  return Drive ? (Drive->*Member)(Drive, Each...) : EFI_NO_MEDIA;
}

EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL* This, UINT32* Channel, UINT32* Device) {
  *Channel = Connector::Of(This).Path.Port.HBAPortNumber;
  *Device = 0;
  return EFI_SUCCESS;
}

EFI_STATUS Plug(EFI_HANDLE Drive, const EFI_GUID& Interface, UINTN Port) {
  using Disk = EFI_DISK_INFO_PROTOCOL;
  Connector& Plugged = gConnectors[Port];
  Plugged.DiskInfo = {Interface, AskDrive<&Disk::Inquiry>, AskDrive<&Disk::Identify>, AskDrive<&Disk::SenseData>,
                      WhichIde};
  Plugged.Drive = Drive;
  Plugged.Path.Port.HBAPortNumber = std::ranges::find(CHIPSET_CONNECTORS, Port + 1) - CHIPSET_CONNECTORS;

  EFI_HANDLE Handle = nullptr;
  RETURN_IF_ERROR(InstallProtocol(Handle, &Plugged.Path.Root.Header));
  return InstallProtocol(Handle, &Plugged.DiskInfo);
}

BOARD_CONFIGURATION_PROTOCOL gConfiguration{.Configuration = &CONFIGURATION};

}  // namespace

EFI_STATUS InstallSataPorts() {
  for (const EFI_HANDLE Drive : HandlesWith(EFI_DISK_INFO_PROTOCOL::Guid)) {
    const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Drive);
    const auto* Node = Path ? FindDevicePathNode(Path, MESSAGING_DEVICE_PATH, MSG_SATA_DP) : nullptr;
    const UINTN Port = Node ? reinterpret_cast<const SATA_DEVICE_PATH*>(Node)->HBAPortNumber : CONNECTOR_COUNT;
    if (Port >= CONNECTOR_COUNT || gConnectors[Port].Drive) continue;
    RETURN_IF_ERROR(Plug(Drive, ProtocolOn<EFI_DISK_INFO_PROTOCOL>(Drive)->Interface, Port));
  }
  return PublishProtocol(&gConfiguration);
}

}  // namespace Board
