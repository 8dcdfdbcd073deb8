// The firmware's network stack must be on before an update from the internet.
#pragma once

// True when it is. Otherwise offers to switch it on, which takes a reset back into the flash utility.
bool InternetUpdatePreCheck();
