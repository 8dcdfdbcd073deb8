// What choosing a special setup item does.
#pragma once

#include "forms/conditions/SpecialControls.h"

// The text-mode runner. True when the item is done with, false when its link is still to be followed; the item
// may have given it another target.
bool RunSpecialControlAction(CONTROL_DESCRIPTOR& Control);

// The steps that the graphical setup shares.

// Whether the item starts a program: a boot entry, a firmware file, or one of a list of files.
bool IsLaunchingItem(const SPECIAL_GUID_DESCRIPTOR& Entry);
EFI_STATUS LaunchSpecialItem(const SPECIAL_CONDITION& Item);

// For the other items; answers like RunSpecialControlAction.
bool RunTypedSpecialItem(CONTROL_DESCRIPTOR& Control, const SPECIAL_CONDITION& Item);
