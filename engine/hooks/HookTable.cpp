// The hook table: the functions that run at each extension point, in running order.
#include "engine/FrontEnd.h"
#include "engine/board/BoardHooks.h"
#include "engine/board/BoardNotices.h"
#include "engine/board/BoardSetup.h"
#include "engine/board/Compatibility.h"
#include "engine/board/SecurityState.h"
#include "engine/boot/devices/DeviceNames.h"
#include "engine/boot/menus/BootMenu.h"
#include "engine/drives/DriveLocks.h"
#include "engine/hooks/Hooks.h"
#include "engine/input/Actions.h"
#include "engine/password/Password.h"
#include "engine/password/PasswordPrompt.h"
#include "engine/post/handshake/Handshake.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/screen/Display.h"
#include "engine/post/screen/PostMessages.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/text/ControlColors.h"
#include "engine/variables/Defaults.h"
#include "forms/controls/questions/BoardEditors.h"

namespace {

// Lists a function whose result the extension point has no use for.
template <auto Function, class... Parameters>
void IgnoreResult(Parameters... Arguments) {
  static_cast<void>(Function(Arguments...));
}

}  // namespace

// One member a line.
// clang-format off

const PLAIN_HOOK ORV_HOOK_ENGINE_ENTRY{
    InitPostMessageArea,
    IgnoreResult<ProcessOsIndications>,
    InstallDriveSecurityInterface,
};

const PLAIN_HOOK ORV_HOOK_DRAW_QUIET_BOOT_LOGO{
    DrawPostScreen,
    BlankPostPromptLine,
    ApplyPendingReset,
    DrawPostPromptPicture,
    SignalConsoleInputReady,
    BlankPostPromptPicture4K,
};

const PLAIN_HOOK ORV_HOOK_TEXT_POST_SCREEN_DRAWN{
    SignalConsoleInputReady,
};

const PLAIN_HOOK ORV_HOOK_CHECK_POST_PASSWORD{
    CheckUserPasswordHook,
    StartDriveUnlock,
};

const PLAIN_HOOK ORV_HOOK_POST_SCREEN_READY{
};

const PLAIN_HOOK ORV_HOOK_HANDSHAKE_START{
};

const PLAIN_HOOK ORV_HOOK_POLL_POST_KEYS{
    EnterSetupKeyPoller,
    PollBoardPostKeys,
};

const PLAIN_HOOK ORV_HOOK_POST_WAIT_TICK{
};

const PLAIN_HOOK ORV_HOOK_LOGO_DISMISSED{
};

const PLAIN_HOOK ORV_HOOK_BOOT_START{
};

const PLAIN_HOOK ORV_HOOK_SHOW_BOOT_POPUP{
    ShowBootPopupMenu,
};

const PLAIN_HOOK ORV_HOOK_BOOT_POPUP_SELECTION{
    MarkBbsPopupAndBoot,
};

const PLAIN_HOOK ORV_HOOK_LAUNCH_BOOT_ENTRY{
};

const PLAIN_HOOK ORV_HOOK_BEFORE_LEGACY_BOOT{
    SetGopModeFromEdid,
    ClearLegacyRegionTables,
};

const PLAIN_HOOK ORV_HOOK_AFTER_LEGACY_BOOT{
    BootRemainingLegacyDevices,
};

const PLAIN_HOOK ORV_HOOK_BEFORE_EFI_BOOT{
    StopPostKeyTimer,
    SetGopModeFromEdid,
    CopyTablesToLegacyRegion,
    NotifyBoardBeforeEfiBoot,
    LaunchWindowsBootManager,
};

const PLAIN_HOOK ORV_HOOK_AFTER_EFI_BOOT{
    NotifyBoardAfterEfiBoot,
};

const PLAIN_HOOK ORV_HOOK_ENTER_SETUP{
    PromptSetupPassword,
    RenameHardDiskBootOptions,
    NotifyBoardSetupEntry,
};

const PLAIN_HOOK ORV_HOOK_ADJUST_SETUP_PAGES{
    AdjustSetupPages,
    AdjustControlClassesForBoard,
};

const PLAIN_HOOK ORV_HOOK_SETUP_DATA_READY{
    WatchCsmPolicyOnSave,
    InstallBoardSetupProtocol,
    KeepManualCurvesInOrder,
};

const PLAIN_HOOK ORV_HOOK_DEFAULT_VALUES_INITIALIZED{
};

const PLAIN_HOOK ORV_HOOK_SETUP_VARIABLE_CHANGED{
    KeepManualCurvesInOrder,
};

decltype(ORV_HOOK_LOAD_DEFAULTS) ORV_HOOK_LOAD_DEFAULTS{
    LoadDefaultValues,
};

const PLAIN_HOOK ORV_HOOK_DEFAULTS_LOADED{
    CheckSecureBootKeyDefaults,
    LoadTpmSetupDefaults,
};

const PLAIN_HOOK ORV_HOOK_PREVIOUS_VALUES_LOADED{
    CheckSecureBootKeyDefaults,
    KeepManualCurvesInOrder,
};

const PLAIN_HOOK ORV_HOOK_USER_DEFAULTS_RESTORED{
    KeepManualCurvesInOrder,
};

const PLAIN_HOOK ORV_HOOK_CHANGES_SAVED{
    CountSetupUpdates,
};

const PLAIN_HOOK ORV_HOOK_BEFORE_SYSTEM_RESET{
    ClearExtendedCmosFlag,
    DisableDriveSettingsPreservation,
};

decltype(ORV_HOOK_MAP_KEY_TO_ACTION) ORV_HOOK_MAP_KEY_TO_ACTION{
    MapKeyToAction,
};

decltype(ORV_HOOK_MAP_MOUSE_TO_ACTION) ORV_HOOK_MAP_MOUSE_TO_ACTION{
    MapMouseToAction,
};

const PLAIN_HOOK ORV_HOOK_INVALID_INPUT{
};

decltype(ORV_HOOK_ENCODE_PASSWORD) ORV_HOOK_ENCODE_PASSWORD{
    EncodePassword,
};

decltype(ORV_HOOK_GET_CONTROL_COLORS) ORV_HOOK_GET_CONTROL_COLORS{
    GetDefaultControlColors,
};

// clang-format on
