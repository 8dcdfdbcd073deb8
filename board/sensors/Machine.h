// What the board's information services share: the machine as it really is, and the way the settings run it.
#pragma once

#include <array>

#include "platform/services/BoardInformation.h"
#include "platform/services/SetupVariable.h"

namespace Board {

constexpr UINTN DIMM_SLOTS = 4;

// From CPUID, without its padding; it lasts.
const CHAR8* ProcessorBrand();
// From SMBIOS.
UINT32 ProcessorMegahertz();
// From SMBIOS, without speeds. An empty slot has size 0.
std::array<MEMORY_MODULE, DIMM_SLOTS> InstalledModules();

// Simulated: what the stored settings make of the clocks and voltages that the virtual machine does not have.
struct OperatingPoint {
  UINT16 MemoryMegahertz;
  UINT16 RailMillivolts[RAIL_COUNT];
  UINT8 TimingClocks[TIMING_COUNT];
};

// As the settings stood when this was first asked, since a change takes a reset.
const OperatingPoint& RunningAt();

}  // namespace Board
