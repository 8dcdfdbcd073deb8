#include "engine/boot/menus/BootMenu.h"

#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/launch/Launch.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/Handshake.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/PostManager.h"
#include "engine/text/TextScreen.h"
#include "engine/variables/Variables.h"
#include "forms/controls/runner/FrameLayout.h"
#include "platform/base/Nvram.h"
#include "strings/Boot.h"

Vector<BOOT_MENU_ENTRY> gBootMenuEntries;
UINT16 gBootPopupSelection;

EFI_STATUS PrepareBootMenuEntries() {
  NotifySetupEntry();
  PublishBootEntryCount();
  gBootMenuEntries.Clear();
  RETURN_IF_ERROR(LoadVariableCache(&gStdDefaultCache));
  gMaxRows = MAX_SCREEN_ROWS;
  gMaxCols = MAX_SCREEN_COLUMNS;

  for (UINT32 Index = 0; Index < GetBootEntryCount(); ++Index) {
    if (!IsBootEntryHidden(Index) && !gBootMenuEntries.Append({GetBootEntryName(Index), Index}))
      return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

EFI_STATUS RunBootPopup(DISPLAY_POST_MENU Show) {
  gBootPopupSelection = 0;
  const UINTN EntryCount = gBootMenuEntries.Size();
  Vector<POST_MENU_ITEM> Items;
  if (!Items.Resize(EntryCount + 1)) return EFI_OUT_OF_RESOURCES;
  for (UINTN Row = 0; Row < EntryCount; ++Row) {
    const auto [Name, Index] = gBootMenuEntries[Row];
    const bool IsOffered = Name && !IsBootEntryDisabled(Index);
    // Shared, since a package never gives a string back and the menu may be opened any number of times.
    Items[Row].PromptToken = IsOffered ? GetSharedString(gHiiHandle, Name) : POST_MENU_HIDDEN_TOKEN;
  }
  Items.Last().PromptToken = STR_ENTER_SETUP;

  UINT16 Chosen = 0;
  const EFI_STATUS Status =
      Show(gHiiHandle, STR_SELECT_BOOT_DEVICE, STR_BOOT_MENU_LEGEND, Items.Data(), Items.Size(), &Chosen);
  // The text menu and the graphical one report Esc differently.
  if (Status == EFI_ABORTED || Status == EFI_UNSUPPORTED) InvokeHooks(ORV_HOOK_BOOT_START);
  RETURN_IF_ERROR(Status);
  if (Chosen == EntryCount) {
    gEnterSetup = true;
  } else if (Chosen < EntryCount) {
    gBootPopupSelection = gBootMenuEntries[Chosen].EntryIndex;
  }
  return Status;
}

void ShowBootPopupMenu() {
  ClearTextScreen();
  SetBootMenuFrameLayout();
  RunBootPopup(PostManagerInterface.DisplayPostMenu);
  gBootFlow = BOOT_FLOW_NORMAL;
  WriteBootFlow(BOOT_FLOW_NORMAL);
}

void BootSelectedPopupEntry() {
  if (gEnterSetup) return;
  // Entry 0 is also what a menu left with Esc selects, so nobody may have chosen it.
  const UINTN Selection = gBootPopupSelection;
  if (Selection != 0 || !IsBootEntryDisabled(Selection)) LaunchBootEntry(Selection);
  for (UINTN Index = 0; Index < GetBootEntryCount(); ++Index) {
    if (Index != Selection && !IsBootEntryDisabled(Index)) LaunchBootEntry(Index);
  }
}

void MarkBbsPopupAndBoot() {
  WriteNvramValue(u"BbsPopupCalled", BBS_POPUP_CALLED_GUID, VARIABLE_BS, BBS_POPUP_CALLED);
  BootSelectedPopupEntry();
}
