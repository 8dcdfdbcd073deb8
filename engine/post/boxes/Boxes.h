// The text-mode dialogs behind the post-manager protocol. Each runs until the user answers, unless said otherwise.
#pragma once

#include "platform/services/PostManager.h"

// Answers a MESSAGE_BOX_ANSWER. BoxType is a MESSAGE_BOX_KIND, with the text's alignment in its high nibble.
UINT8 ShowIfrMessageBox(const MESSAGE_BOX_PARAMS& Params, UINT8 BoxType);

EFI_STATUS ShowMsgBox(const CHAR16* Title, const CHAR16* Message, UINT8 BoxType, UINT8* Selection);

// Also ends on one of HotKeys or, when it has neither buttons nor hot keys, on any key; Selection then stays as it was.
EFI_STATUS ShowMsgBoxEx(const CHAR16* Title, const CHAR16* Message, const CHAR16* Legend, UINT32 Style, UINT8 BoxType,
                        const EFI_STRING_ID* OptionTokens, UINT16 OptionCount, const MSGBOX_HOT_KEY* HotKeys,
                        UINT16 HotKeyCount, UINT8* Selection, MSGBOX_HOT_KEY* KeyPressed);

// These return at once. Without a timeout the box stays until it is drawn over. Signalling *Event closes it early.
EFI_STATUS ShowInfoBox(const CHAR16* Title, const CHAR16* Message, UINTN TimeoutSeconds, EFI_EVENT* Event = nullptr);
EFI_STATUS ShowInfoBox(const MESSAGE_BOX_PARAMS& Params, UINTN TimeoutSeconds, EFI_EVENT* Event = nullptr);

// An update also reports a key that was pressed.
EFI_STATUS ShowProgressBox(UINT8 Operation, const CHAR16* Title, const CHAR16* Message, const CHAR16* Legend,
                           UINTN Percent, void** Handle, MSGBOX_HOT_KEY* KeyPressed);

// EFI_ABORTED after Esc, which leaves the buffers as they were.
EFI_STATUS ShowTextEntryBox(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken, TEXT_INPUT_ITEM* Items, UINT16 Count,
                            TEXT_INPUT_VALIDATOR Validator);

// *Selection is the item to start on, and follows the highlight. EFI_ABORTED when the menu was left.
EFI_STATUS ShowPostMenu(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken, EFI_STRING_ID LegendToken,
                        POST_MENU_ITEM* Items, UINT16 Count, UINT16* Selection);
