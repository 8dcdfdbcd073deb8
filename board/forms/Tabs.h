// The tabs of the setup. Each gives its form, followed by the forms of its sub-pages.
#pragma once

#include "board/forms/Rows.h"

namespace Board {

// The forms that the driver does not know by id.
enum : EFI_FORM_ID {
  FORM_SECURITY = 10100,
  FORM_DRIVE_SECURITY,
  FORM_COMPATIBILITY,
  FORM_SECURE_BOOT,
  FORM_LEGACY_ORDER,
  FORM_HEALTH_DRIVERS,
  FORM_HEALTH_CONTROLLERS,
};

// The one question that calls the board when it is chosen.
constexpr EFI_QUESTION_ID QUESTION_USER_PROFILE = 0x80;

// The start of each password field, which is zero only when no password is set.
constexpr Setting ADMIN_PASSWORD_START{STORE_PASSWORDS, offsetof(SETUP_PASSWORD_RECORD, AdminPassword), sizeof(UINT64)};
constexpr Setting USER_PASSWORD_START{STORE_PASSWORDS, offsetof(SETUP_PASSWORD_RECORD, UserPassword), sizeof(UINT64)};

Ops MainTab();
Ops TuningTab();
Ops AdvancedTab();
Ops MonitorTab();
Ops BootTab();
Ops ToolsTab();
Ops ExitTab();

// Sub-pages with a file of their own: the rows that lead to them, and their forms.
Ops DriveLinks();
Ops DrivePage();
Ops BootPolicyLinks();
Ops LegacyGroupLinks();
Ops BootPolicyPages();
Ops HealthLink();
Ops HealthPages();

// Puts what the machine says of itself into the main tab's texts.
void FillSystemInformation();

// Changes one of the form set's strings in every language; null leaves it.
void SetFormText(EFI_STRING_ID Id, const CHAR16* Text);

}  // namespace Board
