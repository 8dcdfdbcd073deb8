/*
 * Keeps the stored tuning mode and the Eco and Boost switches in step within the variable cache.
 * SetTuningMode carries a chosen mode to the switches, and SyncTuningMode derives the mode from
 * them. Both raise gVariablesChanged only when the stored mode changes.
 */
#include "screens/board/TuningMode.h"

#include <algorithm>

#include "engine/board/BoardSetup.h"
#include "screens/board/Probes.h"

namespace {

void ApplyTuningModeToOcmr(TUNING_MODE Mode) {
  auto* Settings = FindCachedVariable<OVERCLOCKING_SETTINGS>();
  // Customized stands for whatever the switches hold, so it leaves them alone.
  if (!Settings || Mode == TUNING_MODE::Customized) return;
  Settings->Eco = Mode == TUNING_MODE::PowerSaving;
  Settings->Boost = Mode == TUNING_MODE::Optimal;
}

// The named mode that sets the switches so, where the processor has it.
TUNING_MODE ModeOfSwitches(const OVERCLOCKING_SETTINGS& Settings) {
  // Eco together with Boost, or Eco on a processor without the power saving mode, matches no named
  // mode.
  if (Settings.Eco) return !Settings.Boost && HasPowerSavingMode() ? TUNING_MODE::PowerSaving : TUNING_MODE::Customized;
  return Settings.Boost ? TUNING_MODE::Optimal : TUNING_MODE::Normal;
}

}  // namespace

TUNING_MODE GetTuningMode() {
  const auto* Setup = FindCachedVariable<SETUP_DATA>();
  return Setup ? std::min(Setup->TuningMode, TUNING_MODE::Customized) : TUNING_MODE::Normal;
}

void SetTuningMode(TUNING_MODE Mode) {
  auto* Setup = FindCachedVariable<SETUP_DATA>();
  if (!Setup || Setup->TuningMode == Mode) return;
  Setup->TuningMode = Mode;
  ApplyTuningModeToOcmr(Mode);
  gVariablesChanged = true;
}

void SyncTuningMode() {
  auto* Setup = FindCachedVariable<SETUP_DATA>();
  const auto* Settings = FindCachedVariable<OVERCLOCKING_SETTINGS>();
  if (!Setup || !Settings || Setup->TuningMode == ModeOfSwitches(*Settings)) return;
  Setup->TuningMode = ModeOfSwitches(*Settings);
  gVariablesChanged = true;
}

bool HasPowerSavingMode() {
  const PROCESSOR_TYPE_CODE Type = GetProcessorTypeCode();
  return (Type < PROCESSOR_TYPE_3 || Type > PROCESSOR_TYPE_5) && !IsFamily17hModel08hCpu();
}
