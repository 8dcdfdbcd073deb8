// Legacy boot groups: the boot options that stand for the BBS devices of one type, and their LegacyDevOrder.
#pragma once

#include "engine/boot/options/BootOptions.h"

// Pairs the legacy options with their groups, names the devices, and rewrites LegacyDevOrder and BootOrder to match.
void RebuildLegacyDevOrder();

// The group that the priorities page shows, or null. It is remembered by option number.
BOOT_OPTION_ENTRY* GetSelectedLegacyGroup();

// GroupIndex counts the legacy groups of gBootOptions. Publishes the size too.
void SelectLegacyGroup(UINTN GroupIndex);

// Stores the selected group's device count where the priorities page reads it.
void PublishSelectedLegacyGroupSize();

const CHAR16* GetLegacyGroupName(const BOOT_OPTION_ENTRY& Option);
bool IsBbsDeviceDisabled(const BOOT_OPTION_ENTRY& Option, UINTN DeviceIndex, bool ByOrder);

// Whether the stored order has the group, with its first device enabled.
bool IsLegacyGroupBootable(const BOOT_OPTION_ENTRY& Option);

// DefaultLegacyDevOrder with its groups in the order of the current value; empty when the two do not agree in size.
ByteBuffer MapDefaultLegacyDevOrder(ByteSpan Default);

// Makes the cached order from the default one.
void ApplyDefaultLegacyDevOrder(ByteSpan Default);
