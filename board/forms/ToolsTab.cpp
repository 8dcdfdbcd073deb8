#include "board/strings/ToolsTab.h"

#include "board/forms/Tabs.h"

namespace Board {
namespace {

// The driver does not look at this item's code.
constexpr UINT16 SHELL_CODE = 1;

Ops ToolsPage() {
  return {
      SpecialLink({STR_FLASH_UTILITY, STR_FLASH_UTILITY_HELP}, FORM_TOOLS, STORE_ACTIONS, SPECIAL_ACTION_FLASH_UTILITY),
      Link({STR_USER_PROFILE, STR_USER_PROFILE_HELP, QUESTION_USER_PROFILE, 0, 0, EFI_IFR_FLAG_CALLBACK}, FORM_TOOLS),
      SpecialLink({STR_LAUNCH_SHELL, STR_LAUNCH_SHELL_HELP}, FORM_TOOLS, STORE_SHELL, SHELL_CODE),
      Separator(),
      InvertedSwitch({STR_ANIMATION, STR_ANIMATION_HELP}, SETTING(SETUP_DATA, NoPageSlide)),
  };
}

}  // namespace

Ops ToolsTab() { return Form(FORM_TOOLS, STR_TOOLS_TAB, ToolsPage()); }

}  // namespace Board
