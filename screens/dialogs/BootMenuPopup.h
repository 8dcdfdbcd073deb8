// The dashboard's list of the enabled boot entries; a chosen one boots at once.
#pragma once

#include "platform/uefi/Base.h"

void OpenBootMenu();
// Only on the dashboard, and only when the board allows the key.
void OpenBootMenuHotKey();

// When the boot comes back, so does the current page.
void BootEntryFromSetup(UINTN Entry);
