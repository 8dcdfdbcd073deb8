// Where the board stores the global variables that the stock firmware will not leave alone.
#pragma once

#include "platform/uefi/Base.h"

namespace Board {

inline constexpr EFI_GUID OVERLAY_GUID = "D25F8A37-1E6C-4B90-A4D8-7C03B9E561F2"_guid;

}  // namespace Board
