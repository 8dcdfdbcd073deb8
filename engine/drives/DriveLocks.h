// Locked drives through the boot: opened during POST, frozen before a system starts, locked again by a reset.
#pragma once

// At the driver's entry, and when that fails.
void InstallDriveSecurityInterface();
void UninstallDriveSecurityInterface();

// Asks for the passwords of the locked drives, and of those that appear later.
void StartDriveUnlock();

// From then on no password can be changed, and none is asked for.
void FreezeAllDrives();

// A drive that preserves its settings would stay unlocked over a reset.
void DisableDriveSettingsPreservation();
