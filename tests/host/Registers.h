// The host machine's ports, registers and processor, behind platform/hardware.
//
// A register holds what was last written or set. Until then a port reads all ones and anything else zero. The reset and
// keyboard-status ports work, and the time-stamp counter follows the clock.
#pragma once

#include <vector>

#include "platform/services/HardwareAccess.h"

namespace Host {

constexpr UINT64 TIME_STAMP_RATE = 2'000'000'000;  // ticks a second

void SetRegister(HardwareSpace Space, UINT64 Address, UINT64 Value);
void SetCpuid(UINT32 Leaf, CPUID_RESULT Result);

struct RegisterWrite {
  HardwareSpace Space;
  UINT64 Address;
  UINT64 Value;

  bool operator==(const RegisterWrite&) const = default;
};

// In order. A test may clear the list.
std::vector<RegisterWrite>& RegisterWrites();

}  // namespace Host
