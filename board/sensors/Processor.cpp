// The processor: its true name and clock, and the identity of one that fits the board's socket.

#include "board/Services.h"
#include "board/sensors/Machine.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/ProcessorSocket.h"

namespace Board {
namespace {

constexpr UINT32 BUS_MEGAHERTZ = 100;
constexpr UINT32 SOCKET_SIGNATURE = 0x800F11;
constexpr UINT8 PROCESSOR_TYPE = 2;

EFI_STATUS EFIAPI GetDescription(const PROCESSOR_DESCRIPTION** Description) {
  static PROCESSOR_DESCRIPTION Record;
  Record.BrandString = ProcessorBrand();
  *Description = &Record;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadItem(PLATFORM_ITEMS_PROTOCOL*, PLATFORM_ITEM Item, UINT8* Value) {
  *Value = Item == PLATFORM_ITEM::ProcessorType ? PROCESSOR_TYPE : 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CheckReady(PLATFORM_ITEMS_PROTOCOL*) { return EFI_SUCCESS; }

// The driver finds the SATA ports by the processor's signature. The feature bits stay the true ones.
BOOLEAN EFIAPI Identify(HARDWARE_ACCESS_PROTOCOL*, UINT32 Leaf, CPUID_RESULT* Result) {
  static bool IsAskingProcessor;
  if (Leaf != CPUID_EXTENDED_SIGNATURE || IsAskingProcessor) return false;
  const ScopedValue Asking{IsAskingProcessor, true};
  *Result = Cpuid(Leaf);
  Result->Eax = SOCKET_SIGNATURE;
  Result->Ebx = PACKAGE_OF_SOCKET << PACKAGE_TYPE_SHIFT;
  return true;
}

PROCESSOR_INFORMATION_PROTOCOL gInformation;
PROCESSOR_DESCRIPTION_PROTOCOL gDescription{GetDescription};
PLATFORM_ITEMS_PROTOCOL gItems{.ReadByte = ReadItem, .CheckReady = CheckReady};
HARDWARE_ACCESS_PROTOCOL gAccess{.Cpuid = Identify};

}  // namespace

EFI_STATUS InstallProcessorInformation() {
  const UINT32 Megahertz = ProcessorMegahertz();
  gInformation = {Megahertz, BUS_MEGAHERTZ * 10, Megahertz * 1000 / BUS_MEGAHERTZ, RunningAt().MemoryMegahertz, 0};
  for (const MEMORY_MODULE& Module : InstalledModules()) gInformation.MemoryMegabytes += Module.Megabytes;

  RETURN_IF_ERROR(PublishProtocol(&gInformation));
  RETURN_IF_ERROR(PublishProtocol(&gDescription));
  RETURN_IF_ERROR(PublishProtocol(&gItems));
  return PublishProtocol(&gAccess);
}

}  // namespace Board
