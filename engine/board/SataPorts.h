// Which connector of the board a drive is plugged into.
#pragma once

#include "platform/services/ProcessorSocket.h"

constexpr UINT16 SATA_PORT_M2 = 6;
constexpr UINT16 SATA_PORT_UNKNOWN = 255;

constexpr UINT8 SECOND_IDE_FUNCTION = 5;

// One channel of the processor's controller goes to a connector or to the M.2 socket, as two strap bytes say.
struct SHARED_CHANNEL {
  UINT64 Strap;  // 0: none
  UINT32 Channel;
};
constexpr SHARED_CHANNEL SHARED_ON_HUB{0xFED81676, 1};
constexpr SHARED_CHANNEL SHARED_ON_GENERATION_2{0xFED8161A, 3};
constexpr SHARED_CHANNEL SHARED_ON_GENERATION_3{0xFED8161A, 1};
constexpr SHARED_CHANNEL SHARED_ON_GENERATION_5{0xFED8173E, 5};

// Both give the number printed beside the connector, less one.
UINT16 GetProcessorSataPort(SHARED_CHANNEL Shared, UINT32 Channel);
UINT16 GetSataPortNumber(EFI_HANDLE Disk);
