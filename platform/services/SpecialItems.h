// How a form asks the driver for something that IFR cannot say.
//
// A question is a special item when its suppress condition compares a variable with a special GUID; the value compared
// is the item's code. The code SPECIAL_ITEM_TEMPLATE repeats the question once for each thing that the variable counts.
// The counters of BootVariables.h are special too.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINT16 SPECIAL_ITEM_TEMPLATE = 0xFFFF;

// A link whose code is a SPECIAL_ACTION.
inline constexpr EFI_GUID SPECIAL_ACTION_GUID = "5D1F7A42-93C6-4E0B-8A57-C2B4E61D09F3"_guid;

enum SPECIAL_ACTION : UINT8 {
  SPECIAL_ACTION_SAVE_AND_EXIT = 1,
  SPECIAL_ACTION_EXIT_WITHOUT_SAVING = 2,
  SPECIAL_ACTION_SAVE = 3,
  SPECIAL_ACTION_LOAD_PREVIOUS_VALUES = 4,
  SPECIAL_ACTION_LOAD_DEFAULTS = 5,
  SPECIAL_ACTION_SAVE_USER_DEFAULTS = 6,
  SPECIAL_ACTION_RESTORE_USER_DEFAULTS = 7,
  SPECIAL_ACTION_SAVE_AND_RESET = 9,
  SPECIAL_ACTION_RESET_WITHOUT_SAVING = 10,
  SPECIAL_ACTION_FLASH_UTILITY = 39,
};

// A link that starts the shell from the first volume that has one.
inline constexpr EFI_GUID SPECIAL_SHELL_LAUNCH_GUID = "A8E3C610-27D5-4B9C-B1F4-6E90D73A5C28"_guid;
