/*
 * Builds the texts for the memory slots and the drive ports. BuildPortTexts walks the disk
 * handles, has FindPort match each drive's PCI path against the wiring of the processor's
 * generation, and stores a description under the port's index in gDriveTexts. GetPortText later
 * adds the connector's name to what is stored, so until BuildPortTexts has run each port reads as
 * not available. GetDimmText keeps nothing and asks the memory protocol on every call.
 */
#include "screens/board/Connectors.h"

#include <algorithm>
#include <optional>

#include "engine/board/Processor.h"
#include "engine/board/SataPorts.h"
#include "engine/boot/devices/DeviceNodes.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/AtaIdentity.h"
#include "platform/services/BoardInformation.h"
#include "platform/uefi/PciRootBridgeIo.h"
#include "screens/board/InfoText.h"
#include "screens/board/Probes.h"

namespace {

constexpr const CHAR16* DIMM_NAMES[DIMM_COUNT] = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1", u"DIMM_B2"};

constexpr UINT8 PCI_SUBCLASS = 0x0A, PCI_SECONDARY_BUS = 0x19;
constexpr UINT8 PCI_SUBCLASS_IDE = 1;
constexpr UINT64 BYTES_PER_TENTH_GIGABYTE = 100'000'000;
// In IDE mode a function has two channels of two devices, and the second function's ports follow the first's.
constexpr UINT64 IDE_DEVICES_PER_CHANNEL = 2, IDE_PORTS_PER_FUNCTION = 4;

struct PCI_PLACE {
  UINT8 Device, Function;

  bool operator==(const PCI_PLACE&) const = default;
};

// Where on bus 0 a generation of processor has the chipset and its own SATA controller.
struct SATA_WIRING {
  UINT8 Generation;
  PCI_PLACE ChipsetBridge;
  PCI_PLACE ProcessorSata;
  std::optional<UINT8> FunctionBehind;  // ProcessorSata is a bridge, with the controller at this function of device 0
  SHARED_CHANNEL Shared;
};

// BuildPortTexts looks the row up by generation, and one without a row, such as 4, leaves the
// ports empty. The first row has no function behind, because its controller itself sits on bus 0.
constexpr SATA_WIRING WIRINGS[] = {
    {1, {2, 4}, {0x11, 0}, std::nullopt, SHARED_ON_HUB},
    {2, {1, 3}, {8, 1}, 2, SHARED_ON_GENERATION_2},
    {3, {1, 2}, {8, 2}, 0, SHARED_ON_GENERATION_3},
    {5, {1, 3}, {8, 3}, 0, SHARED_ON_GENERATION_5},
};

// The order matters, since the board's configuration stores an index into this table: index 0 is
// device 2, function 1, and index 5 is device 1, function 1.
constexpr PCI_PLACE ROOT_PORTS[] = {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                    {1, 6}, {1, 7}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 1}};
constexpr UINT8 CHIPSET_SATA_FUNCTION = 1;

// Empty for a port without a drive.
CHAR16 gDriveTexts[PORT_COUNT][INFO_TEXT_CHARACTERS];

// All ones when it cannot be read, as for a function that does not exist.
UINT8 ReadConfigByte(UINT8 Bus, PCI_PLACE Place, UINT8 Register) {
  auto* RootBridge = Locate<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  const UINT64 Address = EfiPciAddress(Bus, Place.Device, Place.Function, Register);
  UINT8 Value;
  return RootBridge && !EFI_ERROR(RootBridge->Pci.Read(RootBridge, EfiPciIoWidthUint8, Address, 1, &Value)) ? Value
                                                                                                            : 0xFF;
}

bool IsInIdeMode(PCI_PLACE OnRootBus, std::optional<UINT8> FunctionBehind) {
  // Without a function behind, the place is the controller itself. Otherwise it is a bridge, whose
  // secondary bus number tells where to look for the controller. A failed read of the subclass
  // gives 0xFF, which counts as not IDE.
  if (!FunctionBehind) return ReadConfigByte(0, OnRootBus, PCI_SUBCLASS) == PCI_SUBCLASS_IDE;
  const UINT8 Bus = ReadConfigByte(0, OnRootBus, PCI_SECONDARY_BUS);
  return ReadConfigByte(Bus, {0, *FunctionBehind}, PCI_SUBCLASS) == PCI_SUBCLASS_IDE;
}

std::optional<PCI_PLACE> FindChipsetRootPort() {
  const auto* Board = Locate<BOARD_CONFIGURATION_PROTOCOL>();
  const UINT8 Index = Board && Board->Configuration ? Board->Configuration->ChipsetRootPort : NO_ROOT_PORT;
  if (Index >= std::size(ROOT_PORTS)) return std::nullopt;
  return ROOT_PORTS[Index];
}

UINT64 IdeModePort(PCI_PLACE Bridge, UINT64 Channel, UINT64 Device) {
  UINT64 Port = Channel * IDE_DEVICES_PER_CHANNEL + Device;
  // Channel 0, device 1 counts as 1 and becomes 2; channel 1, device 0 counts as 2 and becomes 1.
  // Ports 0 and 3 keep their places.
  if (Port == 1 || Port == 2) Port = 3 - Port;  // the primary slave and the secondary master trade places
  return Bridge.Function == SECOND_IDE_FUNCTION ? Port + IDE_PORTS_PER_FUNCTION : Port;
}

// SATA_PORT_UNKNOWN for a drive that is on none of the board's ports; nothing when the board does not say where its
// chipset is.
std::optional<UINT64> FindPort(EFI_HANDLE Handle, EFI_DISK_INFO_PROTOCOL& Disk, const SATA_WIRING& Wiring) {
  const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle);
  const auto* FirstPci = Path ? FindDevicePathNode(Path, HARDWARE_DEVICE_PATH, HW_PCI_DP) : nullptr;
  UINT32 Channel = 0, Device = 0;
  if (!FirstPci || EFI_ERROR(Disk.WhichIde(&Disk, &Channel, &Device))) return SATA_PORT_UNKNOWN;
  const auto Node = ReadNode<PCI_DEVICE_PATH>(FirstPci);
  // The first PCI node is the one nearest the root bridge, so it can be compared with the table's
  // places on bus 0.
  const PCI_PLACE Bridge{Node.Device, Node.Function};

  if (Bridge == Wiring.ProcessorSata) {
    if (IsInIdeMode(Bridge, Wiring.FunctionBehind)) return IdeModePort(Bridge, Channel, Device);
    return GetProcessorSataPort(Wiring.Shared, Channel);
  }
  // Add-on controllers can sit behind the same chipset bridge, so the bridge alone does not prove
  // that a drive is on a board port.
  if (Bridge != Wiring.ChipsetBridge || IsAddOnStorageController(Path)) return SATA_PORT_UNKNOWN;
  const std::optional<PCI_PLACE> RootPort = FindChipsetRootPort();
  if (!RootPort) return std::nullopt;
  if (IsInIdeMode(*RootPort, CHIPSET_SATA_FUNCTION)) return IdeModePort(Bridge, Channel, Device);
  // The connectors in the table count from 1 and the port index from 0: connector 1 becomes index
  // 0, which GetPortText labels SATA6G_1 again.
  return Channel < std::size(CHIPSET_CONNECTORS) ? CHIPSET_CONNECTORS[Channel] - 1 : SATA_PORT_UNKNOWN;
}

void DescribeDrive(EFI_DISK_INFO_PROTOCOL& Disk, CHAR16 (&Text)[INFO_TEXT_CHARACTERS]) {
  const std::optional<ATA_IDENTITY> Identity = ReadAtaIdentity(Disk);
  // The text stays empty, so a drive that does not identify itself looks like a free port.
  if (!Identity) return;
  const auto Model = Identity->GetModel();
  // Tenths of a decimal gigabyte, cut off and not rounded: 500,107,862,016 bytes give 5001, shown
  // as 500.1GB.
  const UINT64 Tenths = Identity->GetCapacity() / BYTES_PER_TENTH_GIGABYTE;
  if (Identity->IsAtapi()) {
    WideSPrint(Text, u"%a ATAPI", Model.data());
  } else {
    WideSPrint(Text, u"%a (%ld.%dGB)", Model.data(), Tenths / 10, Tenths % 10);
  }
}

}  // namespace

// Index must be below DIMM_COUNT, as it goes straight into the name table. Without the protocol
// the name stands alone; a module that cannot be read shows as not available.
CONNECTOR_TEXT GetDimmText(UINT8 Index) {
  const CHAR16* Name = DIMM_NAMES[Index];
  const auto* Modules = Locate<MEMORY_MODULES_PROTOCOL>();
  if (!Modules) return {FormatInfoText(u"%s%s: ", ESCAPE_GREY, Name)};

  MEMORY_MODULE Module{};
  if (EFI_ERROR(Modules->GetModule(Index, &Module)))
    return {FormatInfoText(u"%s%s: %s%s", ESCAPE_GREY, Name, ESCAPE_WHITE, NOT_AVAILABLE)};
  // Forces an end onto the description, so that formatting it cannot run past the array.
  std::end(Module.Description)[-1] = 0;
  return {FormatInfoText(u"%s%s: %s%s %dMB %dMHz", ESCAPE_GREY, Name, ESCAPE_WHITE, Module.Description,
                         Module.Megabytes, Module.Megahertz),
          true};
}

CONNECTOR_TEXT GetPortText(UINT8 Index) {
  const bool IsOccupied = gDriveTexts[Index][0] != 0;
  const CHAR16* Drive = IsOccupied ? gDriveTexts[Index] : NOT_AVAILABLE;
  return {Index == SATA_PORT_M2 ? WideFormat(u"%sM.2: %s%s", ESCAPE_GREY, ESCAPE_WHITE, Drive)
                                : WideFormat(u"%sSATA6G_%d: %s%s", ESCAPE_GREY, Index + 1, ESCAPE_WHITE, Drive),
          IsOccupied};
}

void BuildPortTexts() {
  // Clearing the first character is enough to mark a port as empty, and a repeated run keeps no
  // drive that has gone.
  for (auto& Text : gDriveTexts) Text[0] = 0;
  const auto* Wiring = std::ranges::find(WIRINGS, GetProcessorGeneration(), &SATA_WIRING::Generation);
  if (Wiring == std::end(WIRINGS)) return;

  for (const EFI_HANDLE Handle : HandlesWith(EFI_DISK_INFO_PROTOCOL::Guid)) {
    auto* Disk = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(Handle);
    if (!Disk) continue;
    const std::optional<UINT64> Port = FindPort(Handle, *Disk, *Wiring);
    // No value means that the chipset's root port is unknown, which ends the whole scan; texts
    // stored before this drive remain. An unknown port merely skips its drive.
    if (!Port) return;
    if (*Port < PORT_COUNT) DescribeDrive(*Disk, gDriveTexts[*Port]);
  }
}
