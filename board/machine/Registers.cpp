// Plain registers that the driver uses and the virtual machine lacks. They keep what is written until the next reset.
// A register with a behaviour belongs to the service that models it, which publishes an instance of its own.

#include "board/Services.h"
#include "platform/base/Protocol.h"
#include "platform/services/HardwareAccess.h"

namespace Board {
namespace {

struct Register {
  HardwareSpace Space;
  UINT64 Address;
  UINT64 Value = 0;
};

Register gRegisters[] = {
    {HardwareSpace::Msr, 0xC0010010},  // system configuration
    {HardwareSpace::Msr, 0x26C},       // the fixed-range memory types of the legacy region
    {HardwareSpace::Msr, 0x26D},
    {HardwareSpace::Msr, 0x26E},
    {HardwareSpace::Msr, 0x26F},
    {HardwareSpace::Memory, 0xFED8161A},  // the straps that tell an M.2 slot from a SATA port
    {HardwareSpace::Memory, 0xFED81676},
    {HardwareSpace::Memory, 0xFED8173E},
    {HardwareSpace::Memory, 0xFEC30000},  // the modes of the fan headers
    {HardwareSpace::Memory, 0xFEC30008},
};

constexpr UINT16 UPPER_CMOS_INDEX_PORT = 0x72;
constexpr UINT16 UPPER_CMOS_DATA_PORT = 0x73;

UINT64 gUpperCmosIndex;
UINT64 gUpperCmos[128];

UINT64* Find(HardwareSpace Space, UINT64 Address) {
  if (Space == HardwareSpace::Port && Address == UPPER_CMOS_INDEX_PORT) return &gUpperCmosIndex;
  if (Space == HardwareSpace::Port && Address == UPPER_CMOS_DATA_PORT) {
    return &gUpperCmos[gUpperCmosIndex % std::size(gUpperCmos)];
  }
  for (Register& Each : gRegisters) {
    if (Each.Space == Space && Each.Address == Address) return &Each.Value;
  }
  return nullptr;
}

BOOLEAN EFIAPI Read(HARDWARE_ACCESS_PROTOCOL*, HardwareSpace Space, UINT64 Address, UINTN, UINT64* Value) {
  const UINT64* Stored = Find(Space, Address);
  if (Stored) *Value = *Stored;
  return Stored != nullptr;
}

BOOLEAN EFIAPI Write(HARDWARE_ACCESS_PROTOCOL*, HardwareSpace Space, UINT64 Address, UINTN, UINT64 Value) {
  UINT64* Stored = Find(Space, Address);
  if (Stored) *Stored = Value;
  return Stored != nullptr;
}

HARDWARE_ACCESS_PROTOCOL gAccess{.Read = Read, .Write = Write};

}  // namespace

EFI_STATUS InstallRegisters() { return PublishProtocol(&gAccess); }

}  // namespace Board
