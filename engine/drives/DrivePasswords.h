// The drive-security page of setup: its states, and its two password questions.
#pragma once

#include "engine/variables/VariableIndex.h"
#include "forms/tables/Control.h"
#include "platform/base/Text.h"

inline bool IsDrivePassword(const CONTROL_DESCRIPTOR& Control) {
  return Control.VariableIndex == VARIABLE_INDEX_HDD_SECURITY;
}

// Makes the drive the current one, whose states the page's variable then holds.
void SelectSecurityDrive(UINT16 DriveIndex);

// Puts the drive's states into "IDESecDev" and gives its label, one of the driver's strings; 0 without such a drive.
// The current drive stays as it is, so that listing the drives cannot send a password to another one.
EFI_STRING_ID UpdateIdeSecDev(UINT16 DriveIndex);

// Reads the current drive's states again.
void RefreshHddSecurityPage();

// Succeeds when the question is a drive's and that password is set. A password that is given must also be right.
EFI_STATUS ValidateHddPassword(const CONTROL_DESCRIPTOR& Control, std::optional<TextView> Password = std::nullopt);

// Takes effect at once; an empty password turns security off. EFI_UNSUPPORTED only when the question is not a drive's.
EFI_STATUS SetHddPassword(const CONTROL_DESCRIPTOR& Control, TextView Password);
