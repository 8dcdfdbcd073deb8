// A USB tablet and a USB mouse for the board's pointer service. Plug them in before the service is started.
#pragma once

#include "board/graphics/UsbPointers.h"

namespace Host {

void PlugTablet();

// Each sends one report and does not run the machine. X and Y are pixels of the present display mode.
void MoveTablet(UINT32 X, UINT32 Y);
void SetTabletButtons(UINT8 Buttons);  // Board::TABLET_LEFT and the like
UINT8 TabletButtons();                 // as the last report had them
void TurnTabletWheel(INT8 StepsUp);

// The mouse is another vendor's, and reports in its own format until it is switched into the boot protocol.
void PlugMouse();
void MoveMouse(INT8 X, INT8 Y);  // counts
void SetMouseButtons(UINT8 Buttons);
void TurnMouseWheel(INT8 StepsUp);

}  // namespace Host
