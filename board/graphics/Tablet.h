// The virtual machine's USB tablet, for which the stock firmware has no driver.
#pragma once

#include "platform/uefi/Base.h"

namespace Board {

struct [[gnu::packed]] TABLET_REPORT {
  UINT8 Buttons;
  UINT16 X, Y;  // below TABLET_RANGE
  INT8 Wheel;   // steps, positive away from the user
};

inline constexpr UINT32 TABLET_RANGE = 0x8000;
inline constexpr UINT8 TABLET_LEFT = 0x01, TABLET_RIGHT = 0x02, TABLET_MIDDLE = 0x04;
inline constexpr UINT16 TABLET_VENDOR = 0x0627;

// Has Receive called from the USB driver's timer for each report. Does nothing while a tablet is attached already.
void AttachTablet(void (*Receive)(const TABLET_REPORT&));

}  // namespace Board
