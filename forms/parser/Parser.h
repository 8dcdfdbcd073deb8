// Turns the forms in the HII database into the engine's tables.
#pragma once

#include "platform/uefi/Base.h"

// Fills the tables from the setup data alone; once, at start-up.
EFI_STATUS LoadStaticTables();

// Parses every form set, and from then on notes which of them change.
EFI_STATUS ParseHiiFormSets();

// Back to the setup data's own pages and variables. Every pointer into the tables dies.
void FreeHiiParseData();
