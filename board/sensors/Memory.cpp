// The memory: the machine's true modules, with simulated profiles and a controller that runs the chosen timings.

#include "board/Services.h"
#include "board/sensors/Machine.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/BoardSetup.h"
#include "platform/services/HardwareAccess.h"
#include "platform/services/MemoryController.h"

namespace Board {
namespace {

// In the order of the driver's list.
constexpr MEMORY_PROFILE CHOICES[] = {MEMORY_PROFILE::Profile1, MEMORY_PROFILE::Profile2, MEMORY_PROFILE::Disabled};
constexpr const CHAR16* PROFILE_NAMES[] = {u"DDR4-3200 16-18-18-38 1.35V", u"DDR4-3600 18-22-22-42 1.35V"};

UINT32 gSmnIndex;

EFI_STATUS EFIAPI GetModule(UINT8 Slot, MEMORY_MODULE* Module) {
  if (Slot >= DIMM_SLOTS) return EFI_INVALID_PARAMETER;
  *Module = InstalledModules()[Slot];
  Module->Megahertz = RunningAt().MemoryMegahertz;
  return Module->Megabytes > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// The profile is a setting like any other: it waits in the driver's variable cache for a save.
SETUP_DATA* EditedSetup() {
  const auto* Driver = Locate<BOARD_SETUP_PROTOCOL>();
  void* Data = nullptr;
  UINTN Size = 0;
  if (!Driver || EFI_ERROR(Driver->FindVariableCacheEntry(SETUP_DATA::Name, &SETUP_DATA::Guid, &Data, &Size)))
    return nullptr;
  return Size < sizeof(SETUP_DATA) ? nullptr : static_cast<SETUP_DATA*>(Data);
}

UINT8 EFIAPI GetSupport() { return MEMORY_PROFILE_1_SUPPORTED | MEMORY_PROFILE_2_SUPPORTED; }
EFI_STATUS EFIAPI SetProfile(UINT8 Index);
EFI_STATUS EFIAPI GetCurrent(UINT8* Index);

MEMORY_PROFILE_PROTOCOL gProfiles{GetSupport, SetProfile, GetCurrent};

EFI_STATUS EFIAPI SetProfile(UINT8 Index) {
  SETUP_DATA* Setup = EditedSetup();
  if (Index >= std::size(CHOICES)) return EFI_INVALID_PARAMETER;
  if (!Setup) return EFI_NOT_READY;
  Setup->Tuning.MemoryProfile = CHOICES[Index];
  return GetCurrent(&Index);
}

EFI_STATUS EFIAPI GetCurrent(UINT8* Index) {
  const SETUP_DATA* Setup = EditedSetup();
  *Index = NO_MEMORY_PROFILE;
  for (UINT8 Each = 0; Setup && Each < std::size(PROFILE_NAMES); ++Each) {
    if (Setup->Tuning.MemoryProfile == CHOICES[Each]) *Index = Each;
  }
  CopyText(gProfiles.ProfileName, *Index == NO_MEMORY_PROFILE ? u"" : PROFILE_NAMES[*Index]);
  return EFI_SUCCESS;
}

// Both channels run the same timings.
UINT32 ReadUmc(UINT32 Address) {
  const auto& Clocks = RunningAt().TimingClocks;
  for (const UINT32 Base : UMC_BASES) {
    if (Address == Base + UMC_CLOCK) return RunningAt().MemoryMegahertz * 3 / 200;  // in steps of 66.7 MHz
    if (Address == Base + UMC_TIMING_1)
      return Clocks[TIMING_CL] | Clocks[TIMING_RAS] << 8 | Clocks[TIMING_RCD_READ] << 16 |
             Clocks[TIMING_RCD_WRITE] << 24;
    if (Address == Base + UMC_TIMING_2) return (Clocks[TIMING_RAS] + Clocks[TIMING_RP]) | Clocks[TIMING_RP] << 16;
  }
  return 0;
}

BOOLEAN EFIAPI Read(HARDWARE_ACCESS_PROTOCOL*, HardwareSpace Space, UINT64 Address, UINTN, UINT64* Value) {
  if (Space != HardwareSpace::Memory || Address != SMN_DATA) return false;
  *Value = ReadUmc(gSmnIndex);
  return true;
}

BOOLEAN EFIAPI Write(HARDWARE_ACCESS_PROTOCOL*, HardwareSpace Space, UINT64 Address, UINTN, UINT64 Value) {
  if (Space != HardwareSpace::Memory || Address != SMN_INDEX) return false;
  gSmnIndex = Value;
  return true;
}

MEMORY_MODULES_PROTOCOL gModules{GetModule};
HARDWARE_ACCESS_PROTOCOL gAccess{.Read = Read, .Write = Write};

}  // namespace

EFI_STATUS InstallMemoryInformation() {
  RETURN_IF_ERROR(PublishProtocol(&gModules));
  RETURN_IF_ERROR(PublishProtocol(&gProfiles));
  return PublishProtocol(&gAccess);
}

}  // namespace Board
