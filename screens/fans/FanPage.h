// The page on which each fan gets its profile or a curve of its own.
#pragma once

#include "screens/tree/Pages.h"

extern SetupPage gFanPageRoot;

// Builds it anew. Does nothing on a board without fan settings.
void OpenFanPage();
// Only on the dashboard and on the advanced page.
void OnFanPageKey();
