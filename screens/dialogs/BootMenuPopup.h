// The dashboard's list of the enabled boot entries; a chosen one boots at once.
#pragma once

void OpenBootMenu();
// Only on the dashboard, and only when the board allows the key.
void OpenBootMenuHotKey();
