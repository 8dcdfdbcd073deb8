// What libFuzzer calls before the first input. All inputs then share one machine.
#include "tests/host/Machine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Host::PowerOn();
  return 0;
}
