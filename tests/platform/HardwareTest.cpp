#include <gtest/gtest.h>

#include "board/Services.h"
#include "platform/hardware/Hardware.h"
#include "tests/host/Memory.h"
#include "tests/host/Registers.h"

namespace {

constexpr UINT32 SERVED_MSR = 0xC0010010;

TEST(Hardware, TheBoardServesItsOwnRegistersAndPassesTheRestOn) {
  Host::SetRegister(HardwareSpace::Msr, SERVED_MSR, 1);
  ASSERT_EQ(Board::InstallRegisters(), EFI_SUCCESS);
  Host::FailAllocations();

  WriteMsr(SERVED_MSR, 0x1122334455667788);
  MmioWrite32(SERVED_MSR, 7);  // the same number in another space
  EXPECT_EQ(ReadMsr(SERVED_MSR), 0x1122334455667788u);
  EXPECT_EQ(Host::RegisterWrites(), (std::vector<Host::RegisterWrite>{{HardwareSpace::Memory, SERVED_MSR, 7}}));

  // A provider without the operation is stepped over.
  Host::SetCpuid(1, {.Ebx = 5});
  EXPECT_EQ(Cpuid(1).Ebx, 5u);
}

}  // namespace
