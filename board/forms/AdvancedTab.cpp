/*
 * Builds the advanced tab from rows for onboard devices and links to drivers' pages. The health
 * forms are returned beside the tab's form, not inside it, because HealthLink() needs its target
 * in the same form set.
 */
#include "board/strings/AdvancedTab.h"

#include "board/forms/Tabs.h"

namespace Board {
namespace {

// HideSataPorts is stored inverted: 0 shows as on, 1 as off.
Ops AdvancedPage() {
  return {
      Subtitle(STR_ONBOARD_DEVICES),
      Switch({STR_NETWORK_STACK, STR_NETWORK_STACK_HELP}, SETTING(NETWORK_STACK_SETTINGS, Enabled)),
      InvertedSwitch({STR_SATA_LIST, STR_SATA_LIST_HELP}, SETTING(SETUP_DATA, HideSataPorts)),
      Switch({STR_LIGHTING, STR_LIGHTING_HELP}, SETTING(SETUP_LED_DATA, LightingOn)),
      CheckBox(
          QuestionFor({STR_STANDBY_LIGHTING, STR_STANDBY_LIGHTING_HELP}, SETTING(SETUP_LED_DATA, StandbyLightingOn)),
          CheckedByDefault),

      Subtitle(STR_DRIVER_SETTINGS),
      HealthLink(),
      LinkForEach(STORE_FORM_SET_COUNT, STR_NOTHING, FORM_ADVANCED),
  };
}

}  // namespace

Ops AdvancedTab() { return {Form(FORM_ADVANCED, STR_ADVANCED_TAB, AdvancedPage()), HealthPages()}; }

}  // namespace Board
