// The sub-pages of the boot tab that decide what may boot: the compatibility module with its devices, and secure boot.

#include "board/strings/BootPolicyPages.h"

#include "board/forms/Tabs.h"
#include "board/strings/BootTab.h"

namespace Board {
namespace {

// The storage policy can be edited only while the choice is Enabled; Auto grays it out just as
// Disabled does. The condition tests the question of the first row, so it follows an edit before
// anything is saved.
Ops CompatibilityPage() {
  const Setting Chosen = SETTING(SETUP_DATA, CsmChoice);
  return {
      Choice({STR_LAUNCH_CSM, STR_LAUNCH_CSM_HELP}, Chosen,
             {{STR_AUTO, CSM_SETTING::Auto}, {STR_ON, CSM_SETTING::Enabled}, {STR_OFF, CSM_SETTING::Disabled}}),
      GrayOutIf(Not(Is(Chosen, CSM_SETTING::Enabled)),
                Choice({STR_STORAGE_POLICY, STR_STORAGE_POLICY_HELP}, SETTING(SETUP_DATA, LegacyPolicy.Storage),
                       {{STR_POLICY_LEGACY, OPTION_ROM_POLICY::Legacy}, {STR_POLICY_UEFI, OPTION_ROM_POLICY::Uefi}})),
  };
}

// The hidden question gives the conditions in TextByValue something to test. The stored state
// picks the text by position: 0 shows STR_KEYS_ABSENT, 2 shows STR_KEYS_DEFAULT, and a state above
// 4 shows no row.
Ops KeyStateRow(EFI_STRING_ID Prompt, KEY_DATABASE Database) {
  const Setting State = SETTING(SECURE_VAR_PRESENT, States[Database]);
  return {Hidden(State),
          TextByValue(Prompt, State,
                      {STR_KEYS_ABSENT, STR_KEYS_PRESENT, STR_KEYS_DEFAULT, STR_KEYS_EXTENDED, STR_KEYS_KNOWN})};
}

Ops SecureBootPage() {
  return {
      Choice({STR_OS_TYPE, STR_OS_TYPE_HELP}, SETTING(SECURE_BOOT_SETUP, Selected),
             {{STR_OS_OTHER, false}, {STR_OS_SECURE, true}}),
      Subtitle(STR_KEY_DATABASES),
      KeyStateRow(STR_KEYS_PK, KEYS_PK),
      KeyStateRow(STR_KEYS_KEK, KEYS_KEK),
      KeyStateRow(STR_KEYS_DB, KEYS_DB),
      KeyStateRow(STR_KEYS_DBX, KEYS_DBX),
      KeyStateRow(STR_KEYS_DBT, KEYS_DBT),
      KeyStateRow(STR_KEYS_DBR, KEYS_DBR),
  };
}

}  // namespace

// These links belong inside the boot page, while their targets come from BootPolicyPages() and
// stand beside it as forms. A new sub-page needs an entry in both.
Ops BootPolicyLinks() {
  return {SubPage({STR_CSM, STR_CSM_HELP}, FORM_COMPATIBILITY),
          SubPage({STR_SECURE_BOOT, STR_SECURE_BOOT_HELP}, FORM_SECURE_BOOT)};
}

// The links for the groups share one target form, whose rows are counted by
// STORE_LEGACY_GROUP_SIZE.
Ops LegacyGroupLinks() { return LinkForEach(STORE_LEGACY_GROUP_COUNT, STR_LEGACY_ORDER_HELP, FORM_LEGACY_ORDER); }

Ops BootPolicyPages() {
  return {
      Form(FORM_COMPATIBILITY, STR_CSM, CompatibilityPage()),
      Form(FORM_SECURE_BOOT, STR_SECURE_BOOT, SecureBootPage()),
      Form(FORM_LEGACY_ORDER, STR_LEGACY_ORDER,
           ChoiceForEach(STORE_LEGACY_GROUP_SIZE, {STR_BOOT_OPTION, STR_LEGACY_DEVICE_HELP}, STORE_LEGACY_ORDER)),
  };
}

}  // namespace Board
