// The two kinds of message box that the tools show.
#pragma once

#include "screens/dialogs/MessageBox.h"

// In place of a title or a text.
constexpr EFI_STRING_ID NO_STRING = 0;

void Tell(EFI_STRING_ID Title, const CHAR16* Text);
void Tell(EFI_STRING_ID Title, EFI_STRING_ID Text);

// True for "Yes".
bool Ask(EFI_STRING_ID Title, const CHAR16* Text);
bool Ask(EFI_STRING_ID Title, EFI_STRING_ID Text);
