// The boot menu: its entries, the engine's own two popups, and booting the choice.
#pragma once

#include "platform/base/Vector.h"
#include "platform/services/PostManager.h"

struct BOOT_MENU_ENTRY {
  CHAR16* Name;  // belongs to the option
  UINT32 EntryIndex;
};

extern Vector<BOOT_MENU_ENTRY> gBootMenuEntries;

// The entry that a menu chose. A menu left without a choice sets 0.
extern UINT16 gBootPopupSelection;

// Announces setup entry, reloads the variable cache and fills gBootMenuEntries, which leaves hidden entries out.
EFI_STATUS PrepareBootMenuEntries();

// Offers the enabled entries and "Enter Setup" through Show, and sets gBootPopupSelection or gEnterSetup.
EFI_STATUS RunBootPopup(DISPLAY_POST_MENU Show);

// A plain text list, and a menu through the post manager.
void ShowBbsPopupMenu();
void ShowBootPopupMenu();

// Unless setup was asked for, boots the selection and then every other enabled entry.
void BootSelectedPopupEntry();
void MarkBbsPopupAndBoot();
