// The driver-health pages: the drivers that report health, the controllers of the chosen one, and their remedies.
#pragma once

#include "forms/tables/Control.h"
#include "platform/base/Pool.h"

// Name and status; null when there is no such driver.
PoolString GetDriverHealthItemText(UINT16 DriverIndex);

// Lists the driver's controllers, and publishes their number for the form.
EFI_STATUS RefreshControllerHealthList(UINT16 DriverIndex);

// Name and current status; null when there is no such controller, or its driver does not answer.
PoolString GetControllerHealthItemText(UINT16 ControllerIndex);

// Does what the status last read asks for. A controller that must be configured turns Link to its driver's form.
void ProcessControllerHealth(CONTROL_DESCRIPTOR& Link, UINT16 ControllerIndex);
