// The POST screen, which is set up once the consoles have arrived: the logo with its prompt, or the text screen.
#pragma once

#include "platform/services/ConsoleControl.h"
#include "platform/services/PostManagerOverride.h"

// Null until the POST screen is set up, and on a board without it.
extern CONSOLE_CONTROL_PROTOCOL* gConsoleControl;
extern POST_SCREEN_FLAGS gPostScreenFlags;

// Does nothing without Console Control.
void SetConsoleMode(CONSOLE_SCREEN_MODE Mode);

EFI_STATUS RegisterConsoleNotifications();
void UnregisterConsoleNotifications();

// Does nothing when the screen is set up already.
void InitPostScreen();

void DrawTextPostScreen();

// Blacks the screen out and withdraws the logo from the operating system.
void EraseLogo();

// The setup prompt under the logo: a line of text, or a picture where the screen is too fine for the console font.
bool UsesPromptPicture();
EFI_STATUS DrawPostPromptLine(const CHAR16* Text);

// Hook members.
void DrawPostScreen();
void DrawPostPromptPicture();
