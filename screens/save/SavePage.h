// The two lists of changes: those about to be saved (OpenSaveChangesPage), and those that were saved last.
#pragma once

#include "engine/FrontEnd.h"

void OpenChangeLogPage();
