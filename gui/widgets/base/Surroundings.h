// The little that widgets share with the screens around them, beyond their events.
#pragma once

#include "gui/core/base/Callback.h"
#include "platform/uefi/Base.h"

// While a dialog runs its modal loop, choosing a row of a list ends the loop and is not reported.
inline bool gDialogOpen = false;
inline bool gOptionPopupChosen = false;
inline UINT16 gOptionPopupChoice = 0;

enum class KeyboardLayout : UINT8 { Digits, HexDigits, Full };

// Filled by the screens. An edit box works without any of them.
struct EditBoxServices {
  // Tells the user that the number is out of range, then shows the page again with the focus on that item.
  Callback<void* /*EngineHandle*/> RefuseInput;
  // The same for a text shorter than the question takes; the text is the caller's, for the call only.
  Callback<void* /*EngineHandle*/, const CHAR16* /*Typed*/, UINT16 /*MinLength*/> RefuseShortText;
  // The on-screen keyboard. Only one that was shown for an edit box is hidden again.
  Callback<KeyboardLayout> ShowKeyboard;
  Callback<> HideKeyboard;
  Callback<> HideKeyboardUnlessPressed;
};
inline EditBoxServices gEditBoxServices;
