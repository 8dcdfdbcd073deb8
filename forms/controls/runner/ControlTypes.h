// Which class shows which type of control on a text-mode page.
#pragma once

#include "forms/controls/base/Control.h"

// An initialised control that notifies Frame. EFI_UNSUPPORTED for a type that is not shown.
EFI_STATUS CreateControl(const CONTROL_DESCRIPTOR& Descriptor, ORV_OBJECT* Frame, PoolPtr<ORV_CONTROL>& Control);
