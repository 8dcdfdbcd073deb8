// Questions that their driver refreshes by signalling an event group.
#pragma once

#include "forms/tables/Control.h"

// Question is a record of the tables, and has a REFRESH_ID op.
EFI_STATUS CreateRefreshEvent(const CONTROL_DESCRIPTOR& Question);

void CloseRefreshEvents(EFI_HII_HANDLE Handle);
void CloseAllRefreshEvents();

// Reloads the questions whose group was signalled since the last call; true when there was one.
bool RefreshSignalledQuestions();
