// An optional board service that takes the boxes, the progress bar and the password prompts over.
#pragma once

#include "platform/services/PostManager.h"
#include "platform/uefi/SystemTable.h"

// The driver's state whose addresses the service is given.
enum OVERRIDE_VALUE : UINT32 {
  OVERRIDE_VALUE_HII_HANDLE = 0,
  OVERRIDE_VALUE_LANGUAGES = 3,
  OVERRIDE_VALUE_GOP = 4,
  OVERRIDE_VALUE_POST_STATUS = 5,
  OVERRIDE_VALUE_QUIET_BOOT = 6,
  OVERRIDE_VALUE_POST_SCREEN_FLAGS = 7,
  OVERRIDE_VALUE_BOOT_ORDER_PLACEHOLDER = 8,
  OVERRIDE_VALUE_DRIVER_ORDER_PLACEHOLDER = 9,
  OVERRIDE_VALUE_BGRT = 12,
  OVERRIDE_VALUE_BGRT_KEY = 13,
};

struct POST_SCREEN_FLAGS {
  BOOLEAN Reserved[2];
  BOOLEAN ScreenSetUp;
  BOOLEAN Reserved2;
};

enum PASSWORD_PROMPT_TYPE : UINT8 { PASSWORD_PROMPT_POWER_ON, PASSWORD_PROMPT_SETUP };

struct POST_MANAGER_OVERRIDE_PROTOCOL {
  static constexpr EFI_GUID Guid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  DISPLAY_MSG_BOX DisplayMsgBox;
  INIT_PROGRESS_BAR InitProgressBar;
  STEP_PROGRESS_BAR SetProgressBarPosition;
  void* Reserved;
  DISPLAY_INFO_BOX DisplayInfoBox;
  DISPLAY_POST_MENU DisplayPostMenu;
  DISPLAY_MSG_BOX_EX DisplayMsgBoxEx;
  DISPLAY_PROGRESS DisplayProgress;
  DISPLAY_TEXT_ENTRY_BOX DisplayTextEntryBox;
  EFI_STATUS(EFIAPI* ReadPassword)(CHAR16* Buffer, UINTN MaxChars, UINTN Column, UINTN Row, UINTN Reserved);
  void(EFIAPI* DrawPasswordBox)(EFI_STRING_ID TitleToken, UINTN Width, UINTN* Column, UINTN* Row);
  void(EFIAPI* ShowPasswordMessage)(UINTN Width, EFI_STRING_ID Token, UINTN Column, UINTN Row, BOOLEAN WaitForEnter);
  EFI_STATUS(EFIAPI* Attach)(EFI_HANDLE Image, EFI_SYSTEM_TABLE* SystemTable);
  void* Reserved2;
  // Refusing the last value, the BGRT key, declines the call that is about to be forwarded.
  EFI_STATUS(EFIAPI* SetValue)(OVERRIDE_VALUE Index, BOOLEAN Valid, void* First, void* Second);
  // Answers the login level.
  UINT32(EFIAPI* PromptPassword)(PASSWORD_PROMPT_TYPE Type, UINT64* Attempts, UINTN Reserved);
};
static_assert(offsetof(POST_MANAGER_OVERRIDE_PROTOCOL, PromptPassword) == 120);
