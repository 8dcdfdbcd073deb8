#include "engine/boot/menus/SpecialItems.h"

#include "engine/FrontEnd.h"
#include "engine/boot/launch/Launch.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/drives/DrivePasswords.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/post/handshake/PostState.h"
#include "engine/text/TextScreen.h"
#include "engine/variables/Save.h"
#include "forms/browser/Callbacks.h"
#include "forms/controls/runner/Application.h"
#include "forms/controls/runner/FrameLayout.h"
#include "forms/health/DriverHealth.h"
#include "platform/services/SpecialItems.h"
#include "strings/Boot.h"

namespace {

struct SPECIAL_ACTION_ENTRY {
  SPECIAL_ACTION Code;
  void (*Handler)();
};

constexpr SPECIAL_ACTION_ENTRY gSpecialActionTable[] = {
    {SPECIAL_ACTION_FLASH_UTILITY, OnFlashUtilityAction},
    {SPECIAL_ACTION_SAVE_AND_EXIT, ConfirmSaveAndExit},
    {SPECIAL_ACTION_EXIT_WITHOUT_SAVING, ConfirmExitWithoutSaving},
    {SPECIAL_ACTION_SAVE_AND_RESET, OpenSaveChangesPage},
    {SPECIAL_ACTION_RESET_WITHOUT_SAVING, ConfirmResetWithoutSaving},
    {SPECIAL_ACTION_SAVE, ConfirmSaveSetupValues},
    {SPECIAL_ACTION_LOAD_PREVIOUS_VALUES, ConfirmLoadPreviousValues},
    {SPECIAL_ACTION_LOAD_DEFAULTS, ConfirmLoadOptimizedDefaults},
    {SPECIAL_ACTION_SAVE_USER_DEFAULTS, ConfirmSaveUserDefaults},
    {SPECIAL_ACTION_RESTORE_USER_DEFAULTS, ConfirmRestoreUserDefaults},
};

bool IsTyped(const SPECIAL_GUID_DESCRIPTOR& Entry) { return Entry.Flags & SPECIAL_FLAG_TYPED_ACTION; }

EFI_STATUS LaunchFirstOfFileList(const SPECIAL_GUID_DESCRIPTOR& Entry) {
  EFI_STATUS Status = EFI_NOT_FOUND;
  for (TextView List = ViewOfField(Entry.FileList); !List.empty() && EFI_ERROR(Status);) {
    const UINTN Length = std::min(List.find(u'|'), List.size());
    CHAR16 Path[std::extent_v<decltype(Entry.FileList)> + 1];
    CopyText(Path, {List.data(), Length});
    List.remove_prefix(std::min(Length + 1, List.size()));
    Status = LaunchFileFromAnyVolume(Path);
  }
  return Status;
}

}  // namespace

bool IsLaunchingItem(const SPECIAL_GUID_DESCRIPTOR& Entry) {
  return IsTyped(Entry) ? Entry.Type == SPECIAL_TYPE_BOOT_OPTION
                        : Entry.Flags & (SPECIAL_FLAG_LAUNCH_BY_PATH | SPECIAL_FLAG_TRY_FILE_LIST);
}

EFI_STATUS LaunchSpecialItem(const SPECIAL_CONDITION& Item) {
  const SPECIAL_GUID_DESCRIPTOR& Entry = *Item.Entry;
  if (IsTyped(Entry)) return LaunchBootEntry(Item.Value);
  const EFI_STATUS Status = Entry.Flags & SPECIAL_FLAG_LAUNCH_BY_PATH ? LaunchFirmwareFile(Entry.Guid) : EFI_NOT_FOUND;
  return EFI_ERROR(Status) && (Entry.Flags & SPECIAL_FLAG_TRY_FILE_LIST) ? LaunchFirstOfFileList(Entry) : Status;
}

bool RunTypedSpecialItem(CONTROL_DESCRIPTOR& Control, const SPECIAL_CONDITION& Item) {
  if (!IsTyped(*Item.Entry)) return false;
  switch (Item.Entry->Type) {
    case SPECIAL_TYPE_ACTION:
      for (const auto [Code, Handler] : gSpecialActionTable) {
        if (Code == Item.Value) Handler();
      }
      return true;
    case SPECIAL_TYPE_FORM_CALLBACK:
      InvokeChangedCallback64(Control.HiiHandle, Item.Value, reinterpret_cast<UINTN>(Item.Entry));
      return false;
    case SPECIAL_TYPE_LEGACY_GROUP: SelectLegacyGroup(Item.Value); return false;
    case SPECIAL_TYPE_DRIVE_SECURITY: SelectSecurityDrive(Item.Value); return false;
    case SPECIAL_TYPE_DRIVER_HEALTH: RefreshControllerHealthList(Item.Value); return false;
    case SPECIAL_TYPE_CONTROLLER_HEALTH: ProcessControllerHealth(Control, Item.Value); return false;
    default: return false;
  }
}

bool RunSpecialControlAction(CONTROL_DESCRIPTOR& Control) {
  const SPECIAL_CONDITION Item = FindSpecialCondition(Control);
  if (!Item.Entry) return false;
  if (!IsLaunchingItem(*Item.Entry)) return RunTypedSpecialItem(Control, Item);

  // A program must not start on settings that only a reset makes true.
  if (gResetRequired) {
    const bool Saved = SaveAndReset();
    if (gApplication) gApplication->ExitRequested = Saved;
    return Saved || IsTyped(*Item.Entry);
  }
  if (gStayInSetup) return IsTyped(*Item.Entry);

  PoolPtr<SCREEN_BUFFER> Screen = SaveTextScreen();
  if (gApplication) gApplication->BootAttempted = true;
  ClearConsoleForLaunch();
  const EFI_STATUS Status = LaunchSpecialItem(Item);
  SetBootMenuFrameLayout();
  if (!EFI_ERROR(Status) || IsTyped(*Item.Entry)) return true;

  RestoreTextScreen(std::move(Screen));
  ShowIfrMessageBox({.TitleToken = STR_WARNING, .TextToken = STR_SHELL_LAUNCH_FAILED}, MESSAGE_BOX_OK);
  return false;
}
