// The driver at POST on the reference board: its password record, its screen and its announcements.
#pragma once

#include <string>
#include <vector>

#include "platform/services/SetupPassword.h"

namespace Host {

// Stores the record with both passwords encoded. An empty one is not set.
void SetPasswordRecord(std::u16string_view User, std::u16string_view Admin, QUIET_BOOT_MODE QuietBoot = QUIET_BOOT_OFF);

// Installs the board and runs the driver's entry. The POST screen then lacks only Console Control.
void StartDriverOnBoard();

// Sets the POST screen up, with its password prompt if there is one.
void CompleteConsoles();

// From now on Name is added to Announcements whenever the GUID is announced.
void RecordAnnouncement(const EFI_GUID& Guid, const char* Name);
std::vector<std::string>& Announcements();

}  // namespace Host
