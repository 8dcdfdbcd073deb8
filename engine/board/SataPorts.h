// Which connector of the board a drive is plugged into.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINT16 SATA_PORT_M2 = 6;
constexpr UINT16 SATA_PORT_UNKNOWN = 255;

// The number printed beside the connector, less one.
UINT16 GetSataPortNumber(EFI_HANDLE Disk);
