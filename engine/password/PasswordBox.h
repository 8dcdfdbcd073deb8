// The box in which a password is typed. A board's override may take each of these over.
#pragma once

#include <span>

#include "platform/uefi/HiiPackage.h"

// Where the entry field starts, in text cells.
struct PASSWORD_FIELD {
  UINTN Column = 0;
  UINTN Row = 0;
};

// Takes the screen for a box whose field is Width cells wide.
PASSWORD_FIELD DrawPasswordBox(EFI_STRING_ID TitleToken, UINTN Width);

// Buffer's last character is kept for the terminator. EFI_ABORTED after Esc.
EFI_STATUS ReadPassword(std::span<CHAR16> Buffer, PASSWORD_FIELD Field);

// Shows a message in place of the field.
void ShowPasswordMessage(UINTN Width, EFI_STRING_ID Token, PASSWORD_FIELD Field, bool WaitForEnter);
