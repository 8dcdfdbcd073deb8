/*
 * Answers questions about the processor from platform items and CPUID, and about a storage
 * controller from its PCI configuration space. Platform items that can't be read count as 0, so
 * callers get an unknown type or no temperature offset instead of an error.
 */
#include "screens/board/Probes.h"

#include <algorithm>

#include "engine/boot/devices/BootPaths.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/BoardInformation.h"
#include "platform/services/MemoryController.h"
#include "platform/services/ProcessorSocket.h"
#include "platform/uefi/PciIo.h"

namespace {

// Leaves out the stepping in the low four bits: 0x800F82 masked is 0x800F80 and matches.
constexpr UINT32 FAMILY_AND_MODEL = 0xFF0FF0;
constexpr UINT32 FAMILY_17H_MODEL_08H = 0x800F80;

constexpr UINT8 PCI_VENDOR_ID = 0x00, PCI_DEVICE_ID = 0x02, PCI_CLASS_CODE = 0x0A;
// A 16-bit read at 0x0A has the base class in the high byte and the subclass in the low one.
constexpr UINT16 PCI_CLASS_AHCI = 0x0106, PCI_CLASS_NVME = 0x0108;
constexpr UINT16 CHIPSET_VENDOR = 0x1022;
constexpr UINT16 CHIPSET_SATA_IDS[] = {0x43B5, 0x43B6, 0x43B7, 0x43B8, 0x43C8, 0x43BD};

UINT8 ReadPlatformItem(PLATFORM_ITEMS_PROTOCOL* Items, PLATFORM_ITEM Item) {
  UINT8 Value = 0;
  return Items && !EFI_ERROR(Items->ReadByte(Items, Item, &Value)) ? Value : 0;
}

}  // namespace

PROCESSOR_TYPE_CODE GetProcessorTypeCode() {
  const UINT8 Type = ReadPlatformItem(Locate<PLATFORM_ITEMS_PROTOCOL>(), PLATFORM_ITEM::ProcessorType);
  return static_cast<PROCESSOR_TYPE_CODE>(Type & PROCESSOR_TYPE_MASK);
}

bool IsFamily17hModel08hCpu() {
  return (Cpuid(CPUID_EXTENDED_SIGNATURE).Eax & FAMILY_AND_MODEL) == FAMILY_17H_MODEL_08H;
}

UINT8 GetProcessorTemperatureOffset() {
  auto* Items = Locate<PLATFORM_ITEMS_PROTOCOL>();
  return Items && !EFI_ERROR(Items->CheckReady(Items)) ? ReadPlatformItem(Items, PLATFORM_ITEM::TemperatureOffset) : 0;
}

bool IsAddOnStorageController(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const EFI_HANDLE Handle = LocateDevice(EFI_PCI_IO_PROTOCOL::Guid, Path);
  auto* PciIo = Handle ? ProtocolOn<EFI_PCI_IO_PROTOCOL>(Handle) : nullptr;
  UINTN Segment, Bus, Device, Function;
  if (!PciIo || EFI_ERROR(PciIo->GetLocation(PciIo, &Segment, &Bus, &Device, &Function))) return false;

  const auto Read = [&](UINT8 Register) { return MmioRead16(PciExpressAddress(Bus, Device, Function, Register)); };
  const UINT16 Class = Read(PCI_CLASS_CODE);
  // The class alone can't tell the chipset's own SATA controller from a card, so its position,
  // vendor and device id must all match to rule it out.
  const bool IsChipsetSata = Device == 0 && Function == 1 && Read(PCI_VENDOR_ID) == CHIPSET_VENDOR &&
                             std::ranges::count(CHIPSET_SATA_IDS, Read(PCI_DEVICE_ID)) > 0;
  return (Class == PCI_CLASS_AHCI || Class == PCI_CLASS_NVME) && !IsChipsetSata;
}
