// The host firmware's pool, which is the sanitizer's heap: its figures, and making it fail.
#pragma once

#include "platform/uefi/Base.h"

namespace Host {

struct PoolFigures {
  UINTN Bytes;  // in use
  UINTN Blocks;
  UINTN PeakBytes;
  UINTN Requests;  // since power-on, the failed ones included
  UINTN InjectedFailures;
};

PoolFigures PoolUsage();

// After Successes more allocations, the next Failures fail. FailAllocations(0, 0) ends it.
void FailAllocations(UINTN Successes = 0, UINTN Failures = SIZE_MAX);

// While one lives, allocations neither fail nor count towards the Successes: for what a test looks up in between.
class [[nodiscard]] SparedAllocations {
 public:
  SparedAllocations();
  SparedAllocations(const SparedAllocations&) = delete;
  ~SparedAllocations();

 private:
  UINTN Successes, Failures;
};

}  // namespace Host
