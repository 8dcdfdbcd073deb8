#include "engine/board/SataPorts.h"

#include <algorithm>

#include "engine/board/Processor.h"
#include "engine/boot/devices/BootPaths.h"
#include "engine/boot/devices/DeviceNodes.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/PciIo.h"

namespace {

constexpr UINT16 CHIPSET_VENDOR = 0x1022;
constexpr UINT16 CHIPSET_SATA_IDS[] = {0x43B5, 0x43B6, 0x43B7, 0x43B8, 0x43C8};
constexpr UINT16 PROCESSOR_SATA_IDS[] = {0x7901, 0x7904};
constexpr UINT8 HUB_SATA_DEVICE = 0x11;
constexpr UINT8 SATA_DEVICE = 0;
constexpr UINT8 CHIPSET_SATA_FUNCTION = 1;
constexpr UINT8 PROCESSOR_SATA_FUNCTION = 0;
constexpr UINT8 SECOND_PROCESSOR_SATA_FUNCTION = 2;

// Connectors by channel.
constexpr UINT8 PROCESSOR_CONNECTORS[] = {5, 6, 5, 6, 5, 6, 1, 1};
constexpr UINT8 IDE_MODE_PORTS[] = {0, 1, 2, 3, 4, 5, 7, 0};

constexpr UINT64 M2_PRESENCE_STRAP = 0xFED816D2;
constexpr UINT8 STRAP_NOT_M2 = 0x81;

struct PCI_ID {
  UINT16 Vendor;
  UINT16 Device;
};

SHARED_CHANNEL SharedChannelOf(const PCI_DEVICE_PATH& Controller) {
  if (Controller.Device == HUB_SATA_DEVICE) return SHARED_ON_HUB;
  if (Controller.Function == SECOND_PROCESSOR_SATA_FUNCTION) return SHARED_ON_GENERATION_2;
  const UINT8 Generation = GetProcessorGeneration();
  if (Generation == 3 || Generation == 4) return SHARED_ON_GENERATION_3;
  return Generation == 5 ? SHARED_ON_GENERATION_5 : SHARED_CHANNEL{0, 1};
}

bool IsChipsetController(const PCI_DEVICE_PATH& Place, PCI_ID Id) {
  return Place.Device == SATA_DEVICE && Place.Function == CHIPSET_SATA_FUNCTION && Id.Vendor == CHIPSET_VENDOR &&
         std::ranges::count(CHIPSET_SATA_IDS, Id.Device) > 0;
}

bool IsProcessorController(const PCI_DEVICE_PATH& Place, PCI_ID Id) {
  if (Place.Device == HUB_SATA_DEVICE) return Place.Function == PROCESSOR_SATA_FUNCTION;
  return Place.Device == SATA_DEVICE &&
         (Place.Function == PROCESSOR_SATA_FUNCTION || Place.Function == SECOND_PROCESSOR_SATA_FUNCTION) &&
         std::ranges::count(PROCESSOR_SATA_IDS, Id.Device) > 0;
}

UINT16 PortOfChannel(const EFI_DEVICE_PATH_PROTOCOL* DiskPath, const PCI_DEVICE_PATH& Controller, UINT32 Channel) {
  const EFI_HANDLE Handle = LocateDevice(EFI_PCI_IO_PROTOCOL::Guid, DiskPath);
  auto* PciIo = Handle ? ProtocolOn<EFI_PCI_IO_PROTOCOL>(Handle) : nullptr;
  alignas(UINT32) PCI_ID Id;
  if (Channel >= std::size(CHIPSET_CONNECTORS) || !PciIo ||
      EFI_ERROR(PciIo->Pci.Read(PciIo, EfiPciIoWidthUint32, 0, 1, &Id)))
    return SATA_PORT_UNKNOWN;

  if (IsChipsetController(Controller, Id)) return CHIPSET_CONNECTORS[Channel] - 1;
  if (!IsProcessorController(Controller, Id)) return SATA_PORT_UNKNOWN;
  return GetProcessorSataPort(SharedChannelOf(Controller), Channel);
}

}  // namespace

UINT16 GetProcessorSataPort(SHARED_CHANNEL Shared, UINT32 Channel) {
  if (Channel >= std::size(PROCESSOR_CONNECTORS)) return SATA_PORT_UNKNOWN;
  const bool IsOnM2Socket = !(Shared.Strap && (MmioRead8(Shared.Strap) & STRAP_NOT_M2)) && Channel == Shared.Channel &&
                            !(MmioRead8(M2_PRESENCE_STRAP) & STRAP_NOT_M2);
  return IsOnM2Socket ? SATA_PORT_M2 : PROCESSOR_CONNECTORS[Channel] - 1;
}

UINT16 GetSataPortNumber(EFI_HANDLE Disk) {
  const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Disk);
  PCI_DEVICE_PATH Controller{};
  UINT8 Transport = 0;
  for (const EFI_DEVICE_PATH_PROTOCOL* Node : NodesOf(Path)) {
    if (Node->Is(HARDWARE_DEVICE_PATH, HW_PCI_DP)) Controller = ReadNode<PCI_DEVICE_PATH>(Node);
    if (Node->Type == MESSAGING_DEVICE_PATH) Transport = Node->SubType;
  }

  auto* DiskInfo = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(Disk);
  UINT32 Channel = 0, Device = 0;
  if (!DiskInfo || Transport == MSG_NVME_NAMESPACE_DP || EFI_ERROR(DiskInfo->WhichIde(DiskInfo, &Channel, &Device)))
    return SATA_PORT_UNKNOWN;
  if (Transport != MSG_ATAPI_DP) return PortOfChannel(Path, Controller, Channel);

  const UINTN Slot = Channel + 2 * (UINTN{Device} + (Controller.Function == SECOND_IDE_FUNCTION ? 2 : 0));
  return Slot < std::size(IDE_MODE_PORTS) ? IDE_MODE_PORTS[Slot] : SATA_PORT_UNKNOWN;
}
