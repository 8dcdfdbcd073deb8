// The POST screen, which is set up once the consoles have arrived: the logo with its prompt, or the text screen.
#pragma once

#include "platform/services/ConsoleControl.h"
#include "platform/services/PostManagerOverride.h"

// Null until the POST screen is set up, and on a board without it.
extern CONSOLE_CONTROL_PROTOCOL* gConsoleControl;
extern POST_SCREEN_FLAGS gPostScreenFlags;

// Does nothing without Console Control.
void SetConsoleMode(CONSOLE_SCREEN_MODE Mode);

struct TEXT_MODE_SIZE {
  UINTN Columns = 0;
  UINTN Rows = 0;
};
// When the console does not tell, the fallback size is taken into use and returned.
TEXT_MODE_SIZE QueryTextMode();

EFI_STATUS RegisterConsoleNotifications();
void UnregisterConsoleNotifications();

// Only the first call does anything.
void InitPostScreen();

void DrawTextPostScreen();
void ShowTextScreenUnlessQuiet();

// The setup prompt under the logo: a line of text, or a picture where the screen is too fine for the console font.
bool UsesPromptPicture();
EFI_STATUS DrawPostPromptLine(const CHAR16* Text);

// The members of the logo hook.
void DrawPostScreen();
void DrawPostPromptPicture();
