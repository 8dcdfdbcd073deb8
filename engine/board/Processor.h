// Which of the processors that fit the board is in the socket.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINT8 PROCESSOR_GENERATION_UNKNOWN = 255;

// 1 to 5, or unknown.
UINT8 GetProcessorGeneration();
