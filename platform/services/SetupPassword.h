// The variables of the power-on and administrator passwords.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINTN SETUP_PASSWORD_LENGTH = 20;

enum QUIET_BOOT_MODE : UINT8 {
  QUIET_BOOT_OFF,          // the text POST screen
  QUIET_BOOT_LOGO,         // the logo at its own size
  QUIET_BOOT_SCALED_LOGO,  // the logo at 40 % of the screen, handed on to the operating system
};

// The encoding can be undone, so this variable must have no run-time access.
struct [[gnu::packed]] SETUP_PASSWORD_RECORD {
  static constexpr const CHAR16* Name = u"VOKORVSetup";
  static constexpr EFI_GUID Guid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;

  CHAR16 UserPassword[SETUP_PASSWORD_LENGTH];  // encoded; all zero when unset
  CHAR16 AdminPassword[SETUP_PASSWORD_LENGTH];
  QUIET_BOOT_MODE QuietBoot;
};
static_assert(sizeof(SETUP_PASSWORD_RECORD) == 81);

// Tells forms and later firmware who logged in.
struct SYSTEM_ACCESS {
  static constexpr const CHAR16* Name = u"SystemAccess";
  static constexpr EFI_GUID Guid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;

  BOOLEAN UserOnly;
};

// Insists on the power-on prompt although the drive unlock would stand in for it.
struct CHECK_USER_PASSWORD {
  static constexpr const CHAR16* Name = u"CheckUserPSW";
  static constexpr EFI_GUID Guid = "EF08280A-BC68-491B-AB3B-592562DAE583"_guid;

  BOOLEAN Always;
};
