// The variable helpers, which the driver shares with the board.
#pragma once

#include "platform/base/Nvram.h"
