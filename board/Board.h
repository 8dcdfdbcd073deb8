// The reference board: what a mainboard's firmware supplies around the driver, on top of a stock firmware.
#pragma once

#include "platform/base/Bytes.h"

namespace Board {

// Everything that the driver expects to find when it starts. A service that fails is logged and left out.
void InstallServices();

// From power-on to the handshake, with the driver taken from the flash chip or, unless that holds a valid update, from
// OwnVolume. Returns only when the driver cannot go on.
EFI_STATUS Run(ByteView OwnVolume);

}  // namespace Board
