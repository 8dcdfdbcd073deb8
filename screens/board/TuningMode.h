// The tuning mode in "Setup", and the two overclocking switches that it stands for.
#pragma once

#include "platform/services/SetupVariable.h"

// A stored value that is no mode reads as Customized. Normal without the variable.
TUNING_MODE GetTuningMode();
// When it is another mode: stores it in the variable cache and sets the switches.
void SetTuningMode(TUNING_MODE Mode);

// The mode becomes the one whose settings the switches hold, whoever set them: Customized when none does.
void SyncTuningMode();

bool HasPowerSavingMode();
