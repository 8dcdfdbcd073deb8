// The engine's side of a run of setup, which StartSetup begins.
#pragma once

// The blank page that shows while there is nothing else to show.
void ShowStartPage();
bool IsStartPageShown();
// Frees the forms and their values, if StartSetup loaded them.
void EndSetup();
