// Hook members that keep the board's other components informed. Each does nothing when its service is absent.
#pragma once

void PollBoardPostKeys();
void NotifyBoardBeforeEfiBoot();
void NotifyBoardAfterEfiBoot();
void NotifyBoardSetupEntry();

// Now, or else when the first keyboard arrives.
void SignalConsoleInputReady();

void CountSetupUpdates();

// When the board asks for it, starts that boot manager from each fixed disk that has one.
void LaunchWindowsBootManager();
