// What the update's connections ask of TCP4. The download bench's bare receive loop asks the same, so that the
// firmware does alike on both sides.
#pragma once

#include "platform/uefi/Tcp4.h"

inline constexpr EFI_TCP4_OPTION TCP_CONNECTION_OPTIONS{
    .ReceiveBufferSize = 0xFFFF,
    .SendBufferSize = 0xFFFF,
    .MaxSynBackLog = 5,
    .ConnectionTimeout = 15,
    .DataRetries = 12,
    .FinTimeout = 2,
    .TimeWaitTimeout = 1,
    .KeepAliveProbes = 6,
    .KeepAliveTime = 7200,
    .KeepAliveInterval = 30,
    .EnableNagle = true,
};
