/*
 * Builds the main tab with its security and drive pages, and fills in the texts that are known
 * only at run time. MainPage() refers to placeholder strings for model, version, date and
 * processor. FillSystemInformation() replaces them through SetFormText(), so it must run after the
 * form set is published.
 */
#include "board/strings/MainTab.h"

#include "board/forms/Tabs.h"
#include "board/sensors/Machine.h"
#include "platform/base/Text.h"
#include "platform/services/FirmwareIdentity.h"

namespace Board {
namespace {

// Numbering starts at 1 because 0 is no valid question id. The passwords need ids of their own:
// the id that follows from their place belongs to the hidden question declared for
// PasswordState().
enum : EFI_QUESTION_ID { QUESTION_DATE = 1, QUESTION_TIME, QUESTION_ADMIN_PASSWORD, QUESTION_USER_PASSWORD };

constexpr UINT16 MIN_PASSWORD_LENGTH = 3;

// Two rows with opposite conditions, so one shows at a time: a start of 0 means not installed, any
// other value installed.
Ops PasswordState(EFI_STRING_ID Prompt, Setting Start) {
  const Ops IsUnset = IsZero(Start);
  return {SuppressIf(IsUnset, Text(Prompt, STR_NOTHING, STR_INSTALLED)),
          SuppressIf(Not(IsUnset), Text(Prompt, STR_NOTHING, STR_NOT_INSTALLED))};
}

// Entry and state use the same place in the store but different questions.
Ops PasswordEntry(Label Texts, EFI_QUESTION_ID Id, Setting Start) {
  return Password({Texts.Prompt, Texts.Help, Id, Start.Store, Start.Offset}, MIN_PASSWORD_LENGTH,
                  SETUP_PASSWORD_LENGTH);
}

Ops SecurityPage() {
  return {
      PasswordState(STR_ADMIN_PASSWORD, ADMIN_PASSWORD_START),
      PasswordState(STR_USER_PASSWORD, USER_PASSWORD_START),
      Separator(),
      PasswordEntry({STR_ADMIN_PASSWORD, STR_ADMIN_PASSWORD_HELP}, QUESTION_ADMIN_PASSWORD, ADMIN_PASSWORD_START),
      PasswordEntry({STR_USER_PASSWORD, STR_USER_PASSWORD_HELP}, QUESTION_USER_PASSWORD, USER_PASSWORD_START),
      Separator(),
      String(QuestionFor({STR_ASSET_TAG, STR_ASSET_TAG_HELP}, SETTING(SETUP_DATA, AssetTag)), 0, ASSET_TAG_LENGTH),
      DriveLinks(),
  };
}

Ops MainPage() {
  return {
      Subtitle(STR_SYSTEM_INFORMATION),
      Text(STR_MODEL, STR_NOTHING, STR_MODEL_VALUE),
      Text(STR_FIRMWARE_VERSION, STR_NOTHING, STR_FIRMWARE_VERSION_VALUE),
      Text(STR_BUILD_DATE, STR_NOTHING, STR_BUILD_DATE_VALUE),
      Text(STR_PROCESSOR, STR_NOTHING, STR_PROCESSOR_VALUE),
      Separator(),
      ChoiceForEach(STORE_LANGUAGE_CODES, {STR_LANGUAGE, STR_LANGUAGE_HELP}, STORE_LANGUAGE),
      Date({STR_DATE, STR_CLOCK_HELP, QUESTION_DATE}, EFI_QF_STORAGE_TIME),
      Time({STR_TIME, STR_CLOCK_HELP, QUESTION_TIME}, EFI_QF_STORAGE_TIME),
      Separator(),
      SubPage({STR_SECURITY, STR_SECURITY_HELP}, FORM_SECURITY),
      // A form that nothing links to would become a tab.
      SuppressIf(True(), SubPage({}, FORM_HIDDEN)),
  };
}

}  // namespace

// DrivePage() is included here because the security page holds the links to it.
Ops MainTab() {
  return {Form(FORM_MAIN, STR_MAIN_TAB, MainPage()), Form(FORM_SECURITY, STR_SECURITY, SecurityPage()), DrivePage()};
}

void FillSystemInformation() {
  const FIRMWARE_IDENTITY Firmware = RunningFirmware();
  SetFormText(STR_MODEL_VALUE, WidenAscii(Firmware.Model).Get());
  // The widened parts are temporaries that last until the end of this statement, so the views
  // passed to JoinText stay valid throughout the call.
  SetFormText(STR_FIRMWARE_VERSION_VALUE,
              JoinText({ViewOf(WidenAscii(Firmware.VersionMajor)), ViewOf(WidenAscii(Firmware.VersionMinor))}).Get());
  SetFormText(STR_BUILD_DATE_VALUE, WidenAscii(Firmware.Date).Get());
  SetFormText(STR_PROCESSOR_VALUE, WidenAscii(ProcessorBrand()).Get());
}

}  // namespace Board
