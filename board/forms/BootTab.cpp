/*
 * Assembles the boot tab and its sub-pages. BootPage() holds the links and the templates that the
 * driver repeats for boot options, driver options and override entries, while ConfigurationPage()
 * holds plain settings. BootTab() returns the forms side by side, with those of BootPolicyPages(),
 * so that the links find their targets.
 */
#include "board/strings/BootTab.h"

#include "board/forms/Tabs.h"

namespace Board {
namespace {

constexpr UINT16 MAX_POST_DELAY = 60;

// The logo choice lives in the password record, not in SETUP_DATA. The delay is a variable of its
// own, read as two bytes at offset 0.
Ops ConfigurationPage() {
  return {
      Choice({STR_BOOT_LOGO, STR_BOOT_LOGO_HELP}, SETTING(SETUP_PASSWORD_RECORD, QuietBoot),
             {{STR_AUTO, QUIET_BOOT_SCALED_LOGO}, {STR_LOGO_OWN_SIZE, QUIET_BOOT_LOGO}, {STR_OFF, QUIET_BOOT_OFF}}),
      Amount({STR_POST_DELAY, STR_POST_DELAY_HELP}, {STORE_TIMEOUT}, 0, MAX_POST_DELAY),
      Switch({STR_NUM_LOCK, STR_NUM_LOCK_HELP}, SETTING(SETUP_DATA, NumLock)),
      Choice({STR_SETUP_MODE, STR_SETUP_MODE_HELP}, SETTING(SETUP_DATA, StartInDashboard),
             {{STR_ADVANCED_MODE, false}, {STR_DASHBOARD_MODE, true}}),
  };
}

// The override links name this same form as their page, so following one opens no sub-page.
Ops BootPage() {
  return {
      SubPage({STR_BOOT_CONFIGURATION, STR_BOOT_CONFIGURATION_HELP}, FORM_BOOT_CONFIGURATION),
      BootPolicyLinks(),

      Subtitle(STR_BOOT_PRIORITIES),
      ChoiceForEach(STORE_BOOT_OPTION_COUNT, {STR_BOOT_OPTION, STR_BOOT_OPTION_HELP}, STORE_BOOT_ORDER),
      ChoiceForEach(STORE_DRIVER_OPTION_COUNT, {STR_DRIVER_OPTION, STR_DRIVER_OPTION_HELP}, STORE_DRIVER_ORDER),
      LegacyGroupLinks(),

      Subtitle(STR_BOOT_OVERRIDE),
      LinkForEach(STORE_BOOT_ENTRY_COUNT, STR_BOOT_OVERRIDE_HELP, FORM_BOOT),
  };
}

}  // namespace

Ops BootTab() {
  return {Form(FORM_BOOT, STR_BOOT_TAB, BootPage()),
          Form(FORM_BOOT_CONFIGURATION, STR_BOOT_CONFIGURATION, ConfigurationPage()), BootPolicyPages()};
}

}  // namespace Board
