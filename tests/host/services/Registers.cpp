/*
 * Simulates registers, ports and CPUID leaves behind the hardware access protocol. A read gives
 * the value last set or written at that address and falls back to UnwrittenValue, while a write is
 * logged and then stored for later reads. Two accesses end the run of the started code: Halt, and
 * a write to the reset control port with the reset bit set.
 */
#include "tests/host/Registers.h"

#include <map>

#include "platform/hardware/Hardware.h"
#include "tests/host/Keyboard.h"
#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr UINT8 RESET_CONTROL_RESET_PROCESSOR = 0x04;

struct Hardware {
  std::map<std::pair<HardwareSpace, UINT64>, UINT64> Registers;
  std::map<UINT32, CPUID_RESULT> Leaves;
  std::vector<RegisterWrite> Writes;
};

UINT64 UnwrittenValue(HardwareSpace Space, UINT64 Address) {
  // The time stamp follows the virtual clock, so it stands still between waits.
  if (Space == HardwareSpace::TimeStamp) return Now() * (TIME_STAMP_RATE / Seconds(1));
  if (Space != HardwareSpace::Port || Address == RESET_CONTROL_PORT) return 0;
  if (Address == KEYBOARD_STATUS_PORT) return UnreadKeyCount() > 0 ? KEYBOARD_STATUS_OUTPUT_FULL : 0;
  // A port that nobody has set reads as all ones.
  return UINT64_MAX;
}

BOOLEAN EFIAPI Read(HARDWARE_ACCESS_PROTOCOL*, HardwareSpace Space, UINT64 Address, UINTN, UINT64* Value) {
  NoteBusyRead();
  const auto Found = The<Hardware>().Registers.find({Space, Address});
  *Value = Found != The<Hardware>().Registers.end() ? Found->second : UnwrittenValue(Space, Address);
  return true;
}

BOOLEAN EFIAPI Write(HARDWARE_ACCESS_PROTOCOL*, HardwareSpace Space, UINT64 Address, UINTN, UINT64 Value) {
  // The log and the register are updated first, because ResetMachine does not return.
  RegisterWrites().push_back({Space, Address, Value});
  SetRegister(Space, Address, Value);
  if (Space == HardwareSpace::Port && Address == RESET_CONTROL_PORT && (Value & RESET_CONTROL_RESET_PROCESSOR))
    ResetMachine(EfiResetCold);
  return true;
}

// A leaf that SetCpuid never set reads as all zeros, since the map creates it on first use.
BOOLEAN EFIAPI Identify(HARDWARE_ACCESS_PROTOCOL*, UINT32 Leaf, CPUID_RESULT* Result) {
  *Result = The<Hardware>().Leaves[Leaf];
  return true;
}

BOOLEAN EFIAPI Halt(HARDWARE_ACCESS_PROTOCOL*) { EndRun(RunState::Halted); }

HARDWARE_ACCESS_PROTOCOL gAccess{Read, Write, Identify, Halt};

}  // namespace

void InstallRegisters() { Install(nullptr, &gAccess); }

// A stored value takes the place of the computed one from then on: a time stamp set here no longer
// follows the clock.
void SetRegister(HardwareSpace Space, UINT64 Address, UINT64 Value) {
  The<Hardware>().Registers[{Space, Address}] = Value;
}

void SetCpuid(UINT32 Leaf, CPUID_RESULT Result) { The<Hardware>().Leaves[Leaf] = Result; }
std::vector<RegisterWrite>& RegisterWrites() { return The<Hardware>().Writes; }

}  // namespace Host
