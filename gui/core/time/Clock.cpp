#include "gui/core/time/Clock.h"

#include <algorithm>

#include "platform/hardware/Hardware.h"
#include "platform/uefi/SystemTable.h"

namespace {

constexpr UINTN ONE_MS_IN_MICROSECONDS = 1000;

UINT64 gTscRate;

}  // namespace

UINT64 GetTscRate() {
  if (gTscRate == 0) {
    const UINT64 Before = ReadTsc();
    gBS->Stall(ONE_MS_IN_MICROSECONDS);
    gTscRate = std::max<UINT64>(ReadTsc() - Before, 1) * MS_PER_SECOND;
  }
  return gTscRate;
}

// The rate is a whole number of ticks per millisecond, so one division is exact and nothing can overflow.
UINT64 GetTickMs(UINT64 Tsc) { return Tsc / (GetTscRate() / MS_PER_SECOND); }

UINT64 NowMs() {
  GetTscRate();  // the first call takes a millisecond, which must not count as past
  return GetTickMs(ReadTsc());
}
