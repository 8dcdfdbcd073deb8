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
constexpr UINT16 LONG_OPTION = 0x4C, FIRST_OF_MANY = 0x50, MANY = 16;

// As an operating system names its loader, with a wide model name.
std::u16string LoaderOnPartition(UINT16 Partition) {
  const std::string Number = std::to_string(Partition);
  return u"Windows Boot Manager on WDC WD4005FZBX-00K5WB0 SATA 4TB HDD MMMMM, Partition " +
         std::u16string(Number.begin(), Number.end()) + u" of the Second Disk, Installed by the Operating System";
}

}  // namespace

void GiveLongestHardwareNames() {
  for (UINT32 Leaf = 0; Leaf < (sizeof BRAND - 1) / sizeof(CPUID_RESULT); ++Leaf) {
    CPUID_RESULT Letters;
    memcpy(&Letters, BRAND + Leaf * sizeof Letters, sizeof Letters);
    SetCpuid(CPUID_BRAND_STRING + Leaf, Letters);
  }
  PutBootOption(LONG_OPTION, {.Description = LoaderOnPartition(2)});
  Numbers Order = StoredOrder();
  Order.push_back(LONG_OPTION);
  PutOrder(Order);
}

void GiveManyLongBootOptions() {
  Numbers Order = StoredOrder();
  for (UINT16 Partition = 1; Partition <= MANY; ++Partition) {
    std::u16string Name = LoaderOnPartition(Partition);
    if (Partition == MANY) {  // a volume label in wide letters, past two lines of the widest list
      for (int Word = 0; Word < 20; ++Word) Name.insert(0, u"WWWWWWWW ");
    }
    PutBootOption(FIRST_OF_MANY + Partition, {.Description = Name});
    Order.push_back(FIRST_OF_MANY + Partition);
  }
  PutOrder(Order);
}

}  // namespace Host
