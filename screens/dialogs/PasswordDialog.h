// The dialog that sets, changes or clears the password of a question.
#pragma once

#include "forms/tables/Control.h"

// Shows the dialog and returns. It keeps a copy of Control.
void OpenPasswordDialog(const CONTROL_DESCRIPTOR& Control);
