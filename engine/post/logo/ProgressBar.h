// The progress bar under the logo.
#pragma once

#include "engine/post/screen/Display.h"

// Hides the bar. Its width is rounded down to a multiple of Steps.
EFI_STATUS SetUpProgressBar(PIXEL_RECT Area, UINTN Steps);

// Tells whether there is a bar to show.
bool ShowProgressBar();

// EFI_UNSUPPORTED before the bar is set up.
EFI_STATUS StepProgressBar();
