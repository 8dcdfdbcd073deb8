// The board's share of the Boot#### variables.
#pragma once

#include "platform/uefi/DevicePath.h"

namespace Board {

// Gives each device that has a default boot loader an option, which keeps its number, its place in the order and its
// attributes for as long as the device stays. Removes the stock firmware's own applications with their hot keys.
// Options that anybody else made are left alone.
void RefreshBootOptions();

// Sees to it that the order has an option with this path, or that it has none.
void OfferBootOption(const CHAR16* Description, const EFI_DEVICE_PATH_PROTOCOL* Path, bool Offered);

}  // namespace Board
