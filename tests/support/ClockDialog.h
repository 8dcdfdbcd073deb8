// The dialog that sets the clock, as a user finds it on the screen.
#pragma once

#include <vector>

#include "screens/tree/SetupTree.h"

namespace Host {

// Month, day, year, hour, minute and second; none unless the dialog is the page shown.
std::vector<SetupTreeNode*> ClockDialogFields();

}  // namespace Host
