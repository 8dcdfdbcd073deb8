// How CPUID tells a processor that fits the board's socket, and how the chipset behind it is wired.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINT32 CPUID_EXTENDED_SIGNATURE = 0x80000001;  // the signature in EAX, the package type in EBX
constexpr UINT32 PACKAGE_TYPE_SHIFT = 28;
constexpr UINT32 PACKAGE_OF_SOCKET = 2;

constexpr UINT32 CPUID_BRAND_STRING = 0x80000002;  // and the next two leaves

// The numbers printed beside the chipset's SATA connectors, by channel.
inline constexpr UINT8 CHIPSET_CONNECTORS[] = {1, 2, 5, 6, 3, 4, 7, 8};
