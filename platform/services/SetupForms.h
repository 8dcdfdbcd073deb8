// The board's main form set, and the forms in it that the driver knows by id.
#pragma once

#include "platform/uefi/HiiPackage.h"

inline constexpr EFI_GUID MAIN_FORMSET_GUID = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
constexpr UINT16 MAIN_FORMSET_CLASS = 1;

enum : EFI_FORM_ID {
  FORM_ROOT = 10001,
  FORM_FAVOURITES = 10003,
  FORM_MAIN = 10004,
  FORM_HIDDEN = 10005,  // never shown
  FORM_TUNING = 10009,
  FORM_ADVANCED = 10010,
  FORM_MONITOR = 10013,
  FORM_BOOT = 10015,
  FORM_TOOLS = 10017,
  FORM_EXIT = 10018,
  FORM_SECOND_ROOT = 10019,
  FORM_BOOT_CONFIGURATION = 10089,
  FORM_MEMORY_TIMINGS = 10406,
};

inline constexpr EFI_FORM_ID TAB_FORMS[] = {FORM_FAVOURITES, FORM_MAIN, FORM_TUNING, FORM_ADVANCED,
                                            FORM_MONITOR,    FORM_BOOT, FORM_TOOLS,  FORM_EXIT};
