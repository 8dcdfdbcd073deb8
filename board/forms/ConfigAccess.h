// Serves the routed variables of the form set from NVRAM.
#pragma once

#include "platform/uefi/Hii.h"

namespace Board {

extern EFI_HII_CONFIG_ACCESS_PROTOCOL gConfigAccess;

}  // namespace Board
