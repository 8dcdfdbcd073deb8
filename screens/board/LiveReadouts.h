// What the hardware is running right now, shown beside the questions that set it. They are known by their prompts.
#pragma once

#include <span>

#include "platform/base/Pool.h"
#include "platform/uefi/HiiPackage.h"

enum class READOUT_MODE : UINT8 { ChannelA, ChannelB, Voltage };

// The read-outs that the question gets, from left to right: both channels, a voltage, or none.
std::span<const READOUT_MODE> GetLiveReadoutModes(EFI_STRING_ID PromptId);

// Read from the hardware at each call. Empty for a channel without memory; null without pool memory.
PoolString GetLiveReadoutText(EFI_STRING_ID PromptId, READOUT_MODE Mode);
