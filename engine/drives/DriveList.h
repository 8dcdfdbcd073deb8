// The drives that can carry a password.
#pragma once

#include <span>

#include "platform/base/Text.h"
#include "platform/services/DriveSecurity.h"

enum class DRIVE_PASSWORD_KIND { User, Master };

// Drives that were listed before keep their records. The records are valid until the next call.
std::span<DRIVE_SECURITY_RECORD> EnumerateSecurityDrives();

// Null when there is no such drive.
DRIVE_SECURITY_RECORD* GetDriveRecord(UINTN Index);

// Wipes the passwords that the records keep since they unlocked their drives.
void ForgetDrivePasswords();

// DRIVE_SECURITY_STATUS and DRIVE_PASSWORD_FLAG bits; nothing when the drive does not answer.
std::optional<UINT16> GetDriveStatus(const DRIVE_SECURITY_RECORD& Drive);
std::optional<UINT32> GetDrivePasswordFlags(const DRIVE_SECURITY_RECORD& Drive);

// On an unlocked drive this only checks the password. EFI_ACCESS_DENIED when the drive refuses it.
EFI_STATUS UnlockDrive(TextView Password, DRIVE_SECURITY_RECORD& Drive, DRIVE_PASSWORD_KIND Kind);

// An empty password turns security off, with the password that last unlocked the drive.
bool SetDrivePassword(TextView Password, const DRIVE_SECURITY_RECORD& Drive, DRIVE_PASSWORD_KIND Kind);
