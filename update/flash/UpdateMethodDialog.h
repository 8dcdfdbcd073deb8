// The question with which the flash utility opens: from a drive, or from the internet.
#pragma once

// Shows it over the flash page, and returns.
void ShowUpdateMethodDialog();
