// The choices of the questions that stand for one place of an order.
#pragma once

#include "platform/uefi/HiiPackage.h"

struct CONTROL_DESCRIPTOR;

// Each gives the control one choice for each option or device, and "Disabled". After a failure the control still
// has the stand-in choice of its form, which must not be offered.
EFI_STATUS BuildBootOrderOptions(CONTROL_DESCRIPTOR& Control);
EFI_STATUS BuildDriverOrderOptions(CONTROL_DESCRIPTOR& Control);

// Over gSelectedLegacyGroup. Also moves the offset of a one-of question into that group.
EFI_STATUS BuildLegacyDevOrderOptions(CONTROL_DESCRIPTOR& Control);

// The id of the option's name in the package.
EFI_STRING_ID GetBootOptionNameToken(EFI_HII_HANDLE Package, UINTN OptionIndex);
EFI_STRING_ID GetDriverOptionNameToken(EFI_HII_HANDLE Package, UINTN OptionIndex);

// The device that moving the question's device up or down would exchange it with.
UINT16 GetAdjacentLegacyDevice(const CONTROL_DESCRIPTOR& Control, bool Up);
