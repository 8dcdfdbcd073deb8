// The drives' passwords: a link for each drive, and the one page that shows whichever was chosen.

#include "board/strings/DrivePages.h"

#include "board/forms/Tabs.h"
#include "board/strings/MainTab.h"

namespace Board {
namespace {

#define STATE(Member) SETTING(HDD_SECURITY_CONFIG, Member)

// Hidden declares the question that the two conditions of TextByValue test. State 0 shows Off, 1
// shows On.
Ops StateRow(EFI_STRING_ID Prompt, Setting State, EFI_STRING_ID Off, EFI_STRING_ID On) {
  return {Hidden(State), TextByValue(Prompt, State, {Off, On})};
}

// An empty password turns security off.
Ops PasswordEntry(Label Texts, Setting Field) {
  // The minimum length of 0 is what lets an empty password through.
  return Password({Texts.Prompt, Texts.Help, Field.QuestionId(), Field.Store, Field.Offset}, 0, DRIVE_PASSWORD_LENGTH);
}

}  // namespace

// The heading has its own condition, since the driver repeats the link but not the subtitle; with
// no drives it would stand over nothing.
Ops DriveLinks() {
  return {SuppressIf(IsZero(STATE(Count)), Subtitle(STR_DRIVE_SECURITY)),
          LinkForEach(STORE_DRIVE_SECURITY, STR_DRIVE_SECURITY_HELP, FORM_DRIVE_SECURITY)};
}

Ops DrivePage() {
  // True when the drive lacks support, or is locked or frozen: Supported 1, Locked 0 and Frozen 1
  // gray out both entries. The master password also needs a user password to exist. The questions
  // tested here are declared by the state rows below, so removing such a row breaks the condition.
  const Ops Unchangeable = Or(IsZero(STATE(Supported)), Not(And(IsZero(STATE(Locked)), IsZero(STATE(Frozen)))));
  const Ops Rows{
      StateRow(STR_DRIVE_SUPPORTED, STATE(Supported), STR_NO, STR_YES),
      StateRow(STR_DRIVE_ENABLED, STATE(Enabled), STR_NO, STR_YES),
      StateRow(STR_DRIVE_LOCKED, STATE(Locked), STR_NO, STR_YES),
      StateRow(STR_DRIVE_FROZEN, STATE(Frozen), STR_NO, STR_YES),
      StateRow(STR_USER_PASSWORD, STATE(HasUserPassword), STR_NOT_INSTALLED, STR_INSTALLED),
      StateRow(STR_MASTER_PASSWORD, STATE(HasMasterPassword), STR_NOT_INSTALLED, STR_INSTALLED),
      Separator(),
      GrayOutIf(Unchangeable, PasswordEntry({STR_SET_DRIVE_USER, STR_SET_DRIVE_USER_HELP}, STATE(UserPassword))),
      GrayOutIf(Or(Unchangeable, IsZero(STATE(HasUserPassword))),
                PasswordEntry({STR_SET_DRIVE_MASTER, STR_SET_DRIVE_MASTER_HELP}, STATE(MasterPassword))),
  };
  return Form(FORM_DRIVE_SECURITY, STR_DRIVE_SECURITY, Rows);
}

}  // namespace Board
