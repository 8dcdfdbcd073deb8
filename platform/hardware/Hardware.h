// The only way to ports, memory-mapped registers and the processor. A board may serve any of it itself, through
// HARDWARE_ACCESS_PROTOCOL, so none of it may be used above TPL_NOTIFY.
#pragma once

#include "platform/services/HardwareAccess.h"

constexpr UINT16 KEYBOARD_STATUS_PORT = 0x64;
constexpr UINT8 KEYBOARD_STATUS_OUTPUT_FULL = 0x01;
constexpr UINT16 POST_CODE_PORT = 0x80;
constexpr UINT16 RESET_CONTROL_PORT = 0xCF9;
constexpr UINT8 RESET_CONTROL_POWER_CYCLE = 0x08;
constexpr UINT8 RESET_CONTROL_FULL_RESET = 0x0E;

UINT8 IoRead8(UINT16 Port);
void IoWrite8(UINT16 Port, UINT8 Value);
void IoWrite16(UINT16 Port, UINT16 Value);
void IoWrite32(UINT16 Port, UINT32 Value);

UINT8 MmioRead8(UINT64 Address);
UINT16 MmioRead16(UINT64 Address);
UINT32 MmioRead32(UINT64 Address);
void MmioWrite32(UINT64 Address, UINT32 Value);

UINT64 ReadMsr(UINT32 Index);
void WriteMsr(UINT32 Index, UINT64 Value);

CPUID_RESULT Cpuid(UINT32 Leaf);
UINT64 ReadTsc();

// Stops the machine until it is reset. Interrupts stay as they are, so that Ctrl+Alt+Del can still work.
[[noreturn]] void HaltMachine();
