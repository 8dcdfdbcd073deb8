#include "screens/board/TuningMode.h"

#include <algorithm>
#include <optional>

#include "engine/board/BoardSetup.h"
#include "screens/board/Probes.h"

namespace {

struct SWITCHES {
  BOOLEAN Eco, Boost;

  bool operator==(const SWITCHES&) const = default;
};

// As the tuning mode left them.
std::optional<SWITCHES> gLastSwitches;

std::optional<SWITCHES> ReadSwitches() {
  const auto* Settings = FindCachedVariable<OVERCLOCKING_SETTINGS>();
  if (!Settings) return std::nullopt;
  return SWITCHES{Settings->Eco, Settings->Boost};
}

void ApplyTuningModeToOcmr(TUNING_MODE Mode) {
  auto* Settings = FindCachedVariable<OVERCLOCKING_SETTINGS>();
  if (!Settings || Mode == TUNING_MODE::Customized) return;
  Settings->Eco = Mode == TUNING_MODE::PowerSaving;
  Settings->Boost = Mode == TUNING_MODE::Optimal;
  RememberTuningMode();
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
  if (Setup && ReadSwitches() != gLastSwitches) Setup->TuningMode = TUNING_MODE::Customized;
}

void RememberTuningMode() { gLastSwitches = ReadSwitches(); }

bool HasPowerSavingMode() {
  const PROCESSOR_TYPE_CODE Type = GetProcessorTypeCode();
  return (Type < PROCESSOR_TYPE_3 || Type > PROCESSOR_TYPE_5) && !IsFamily17hModel08hCpu();
}
