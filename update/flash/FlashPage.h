// The page of the flash utility.
#pragma once

#include "platform/services/FlashService.h"
#include "screens/tree/Pages.h"

extern SetupPage gFlashPage;

// With the focus on the drives.
void ShowFlashPage();

// The internet button tells whether the update server is connected.
void ShowInternetState();

// Fills the box that describes the chosen file.
void ShowCapsuleInfo(const FLASH_SERVICE_INFO& Info);

// While the page waits for the network no key acts, and the help names none.
void ShowFlashPageKeys(bool Shown);

// Puts the progress bar in place of the help. It only draws: no key or click may act in the middle of a flash.
void ShowFlashProgress(UINT32 Percent);
void HideFlashProgress();
