// The power-on (user) and administrator passwords: how they are stored, and who has logged in.
#pragma once

#include <span>

#include "platform/base/Text.h"
#include "platform/services/SetupPassword.h"

struct CONTROL_DESCRIPTOR;

enum LOGIN_LEVEL : UINT32 {
  LOGIN_NONE,
  LOGIN_USER,   // setup stays closed
  LOGIN_ADMIN,  // also whoever passes when there is no administrator password
};

// Set at most once a boot.
inline LOGIN_LEVEL gLoginLevel = LOGIN_NONE;

EFI_STATUS SetLoginLevel(LOGIN_LEVEL Level);

// False, with Record zeroed, when there is no record of the right size.
bool ReadPasswordRecord(SETUP_PASSWORD_RECORD& Record);

// These ask the stored record, not the one being edited.
bool HasPasswordRecord();
QUIET_BOOT_MODE GetQuietBootMode();

struct INSTALLED_PASSWORDS {
  bool User;
  bool Admin;
};
INSTALLED_PASSWORDS GetInstalledPasswords();

// The level that a typed password earns.
LOGIN_LEVEL MatchPassword(TextView Typed);

void UppercaseChars(std::span<CHAR16> Characters);

// The default of the encoding hook. It covers all Size bytes, padding included, and can be undone.
void EncodePassword(CHAR16* Field, UINTN Size);

// Password as it is stored in a field of Size bytes: padded with zeros and encoded, unless it is empty. Null without
// memory.
SecretText DuplicateEncodedPassword(TextView Password, UINTN Size);

// Whether a password question stores its value encoded.
bool IsPasswordEncoded(const CONTROL_DESCRIPTOR& Control);
