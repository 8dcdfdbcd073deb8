// The toolkit's millisecond clock, read from the processor's time-stamp counter.
#pragma once

#include "platform/uefi/Base.h"

inline constexpr UINT32 MS_PER_SECOND = 1000;

// Ticks per second, measured on first use. Never 0.
UINT64 GetTscRate();

UINT64 GetTickMs(UINT64 Tsc);

UINT64 NowMs();
