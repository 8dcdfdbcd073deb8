// Keys that come from the board itself.
#pragma once

#include "platform/uefi/Base.h"

namespace Board {

// The key-code protocol answers it next.
void TypeCharacter(CHAR16 Character);

}  // namespace Board
