// Standard, manufacturing and user defaults.
#pragma once

#include "engine/variables/Variables.h"

struct MESSAGE_BOX_PARAMS;
struct PAGE_DESCRIPTOR;

// The language code as it was stored when the defaults were initialised.
extern ByteBuffer gLanguageValueAtEntry;

// Builds gStdDefaultCache and gMfgDefaultCache from the current values, the forms and the board's default images.
EFI_STATUS InitializeDefaultValues();

// For a page that arrived later: its defaults go into both default caches.
void ApplyPageDefaults(const PAGE_DESCRIPTOR& Page);

// Gives every question its value in Defaults. Asks first when given a confirmation.
void LoadDefaultValues(VARIABLE_CACHE& Defaults, const MESSAGE_BOX_PARAMS* Confirmation);

EFI_STATUS SaveUserDefaults();
void RestoreUserDefaults();
