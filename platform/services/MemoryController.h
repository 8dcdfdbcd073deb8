// The registers of the processor's memory controllers, in the PCI Express configuration window.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINT64 PCI_EXPRESS_WINDOW = 0xF8000000;

constexpr UINT64 PciExpressAddress(UINT64 Bus, UINT64 Device, UINT64 Function, UINT64 Register) {
  return PCI_EXPRESS_WINDOW + (Bus << 20 | Device << 15 | Function << 12 | Register);
}

// ---- The two DCTs share their registers; DCT_SELECT says whose they are.
constexpr UINT64 DctRegister(UINT64 Offset) { return PciExpressAddress(0, 0x18, 2, Offset); }

constexpr UINT64 DCT_SELECT = PciExpressAddress(0, 0x18, 1, 0x10C);
constexpr UINT32 DCT_SELECT_MASK = 0x7;
constexpr UINT64 DCT_CHIP_SELECTS[] = {DctRegister(0x40), DctRegister(0x48)};
constexpr UINT64 DCT_EXTRA_INDEX = DctRegister(0x98);
constexpr UINT64 DCT_EXTRA_DATA = DctRegister(0x9C);
constexpr UINT32 DCT_EXTRA_DONE = 1u << 31;

// ---- The two UMCs lie in the system-management network.
constexpr UINT64 SMN_INDEX = PciExpressAddress(0, 0, 0, 0xB8);
constexpr UINT64 SMN_DATA = PciExpressAddress(0, 0, 0, 0xBC);
constexpr UINT32 UMC_BASES[] = {0x50000, 0x150000};
constexpr UINT32 UMC_CLOCK = 0x200;
constexpr UINT32 UMC_CLOCK_MASK = 0x7F;  // 0 on a channel without memory
constexpr UINT32 UMC_TIMING_1 = 0x204;
constexpr UINT32 UMC_TIMING_2 = 0x208;
