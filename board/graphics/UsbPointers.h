// The pointing devices on USB, for which the stock firmware has no driver: the virtual machine's tablet, and any mouse
// that speaks the boot protocol.
#pragma once

#include "platform/uefi/Base.h"

namespace Board {

struct [[gnu::packed]] TABLET_REPORT {
  UINT8 Buttons;
  UINT16 X, Y;  // below TABLET_RANGE
  INT8 Wheel;   // steps, positive away from the user
};

// The boot protocol fixes the first three bytes; most mice add the wheel.
struct [[gnu::packed]] MOUSE_REPORT {
  UINT8 Buttons;
  INT8 X, Y;  // counts moved, positive to the right and down
  INT8 Wheel;
};

inline constexpr UINT32 TABLET_RANGE = 0x8000;
// A mouse's buttons are the same bits.
inline constexpr UINT8 TABLET_LEFT = 0x01, TABLET_RIGHT = 0x02, TABLET_MIDDLE = 0x04;
inline constexpr UINT16 TABLET_VENDOR = 0x0627;

struct POINTER_LISTENERS {
  void (*Tablet)(const TABLET_REPORT&);
  void (*Mouse)(const MOUSE_REPORT&);
};

// Has the listeners called from the USB driver's timer for each report of every tablet and mouse present. Devices that
// are attached already stay so.
void AttachPointers(const POINTER_LISTENERS& Listeners);

}  // namespace Board
