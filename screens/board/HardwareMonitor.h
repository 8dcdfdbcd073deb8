// The panel of live readings beside the forms.
#pragma once

#include "screens/tree/SetupTree.h"

// Fills the advanced page's monitor panel.
void BuildHardwareMonitor(SetupTreeNode* Panel);
