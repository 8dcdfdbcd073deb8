// The update from the internet, as the flash utility starts it.
#pragma once

// Shows the first panel over the flash page, and returns.
void StartInternetUpdate();
