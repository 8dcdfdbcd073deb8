// Follows the forms that drivers add, replace and remove while setup runs, and their refresh events.
#pragma once

#include "platform/uefi/Base.h"

// Applies what drivers have announced since the last call; for a main loop, between two passes. Does nothing while a
// driver's code runs. True when pages or values may have changed.
bool ProcessPendingFormChanges();

// For the parser: listening starts before the first package is read, so that no change is missed.
EFI_STATUS WatchFormPackages();
void StopWatchingFormPackages();

// Publishes the number of form sets that were parsed live, for the board's forms to test.
void SetDynamicPageCount(UINT64 Count);
