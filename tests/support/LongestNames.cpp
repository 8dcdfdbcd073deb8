#include "tests/support/LongestNames.h"

#include <cstring>

#include "platform/services/ProcessorSocket.h"
#include "tests/host/Registers.h"
#include "tests/support/BootOptions.h"

namespace Host {
namespace {

// Wide letters where a name is cut, and a blank late enough that the first line is full.
constexpr char BRAND[] = "AMD Ryzen Threadripper PRO 5995WX 64-Cores MMMMM";
static_assert(sizeof BRAND == 49);
constexpr UINT16 LONG_OPTION = 0x4C;

}  // namespace

void GiveLongestHardwareNames() {
  for (UINT32 Leaf = 0; Leaf < (sizeof BRAND - 1) / sizeof(CPUID_RESULT); ++Leaf) {
    CPUID_RESULT Letters;
    memcpy(&Letters, BRAND + Leaf * sizeof Letters, sizeof Letters);
    SetCpuid(CPUID_BRAND_STRING + Leaf, Letters);
  }
  PutBootOption(LONG_OPTION, {.Description = u"Windows Boot Manager on WDC WD4005FZBX-00K5WB0 SATA 4TB HDD MMMMM, "
                                             u"Partition 2 of the Second Disk, Installed by the Operating System"});
  Numbers Order = StoredOrder();
  Order.push_back(LONG_OPTION);
  PutOrder(Order);
}

}  // namespace Host
