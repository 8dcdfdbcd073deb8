// A USB tablet for the board's pointer service. Plug it in before the service is started.
#pragma once

#include "board/graphics/Tablet.h"

namespace Host {

void PlugTablet();

// Each sends one report and does not run the machine. X and Y are pixels of the present display mode.
void MoveTablet(UINT32 X, UINT32 Y);
void SetTabletButtons(UINT8 Buttons);  // Board::TABLET_LEFT and the like
void TurnTabletWheel(INT8 StepsUp);

}  // namespace Host
