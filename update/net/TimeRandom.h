// Numbers that only have to differ from the last ones: DNS transaction ids and PPP magic numbers.
#pragma once

#include "platform/uefi/SystemTable.h"

inline UINT32 TimeRandom() {
  EFI_TIME Now{};
  gRT->GetTime(&Now, nullptr);
  const UINT32 Clock = (0xFFu - Now.Hour) << 24 | Now.Day << 16 | Now.Minute << 8 | Now.Second;
  return Clock ^ Now.Year << 7 ^ Now.Nanosecond;
}
