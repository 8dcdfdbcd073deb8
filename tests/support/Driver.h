// The real driver on the host machine, with its strings, its setup data and the files of its volume.
//
// Only the driver:           Host::StartDriver();
// On the board's services:   Host::InstallBoard(); ...seed variables, add forms... Host::StartDriver();
// The whole power-on:        Host::StartBoard(); Host::Press(SCAN_DELETE);
#pragma once

#include "tests/host/Machine.h"
#include "tests/host/Variables.h"

namespace Host {

// The driver's file in its volume, as tools/pack_volume.py names it.
inline constexpr EFI_GUID DRIVER_FILE = "3F6B1D84-7C25-4E9A-B0D3-58A1C7E2946F"_guid;

// Publishes the volume, with its fonts and pictures, unless that was done. Gives its handle.
EFI_HANDLE MountDriverVolume();

// Loads the driver's image without running its entry, unless that was done. Gives its handle, which is gImageHandle
// from then on.
EFI_HANDLE LoadDriver();

// Runs the driver's entry. The POST screen stays down until there is a Console Control (Board::InstallConsoleControl).
EFI_STATUS StartDriver();

// The volume, and everything that the reference board installs before it has the driver started.
void InstallBoard();

// Starts the board's whole way from power-on through the handshake, as Start does.
void StartBoard();

}  // namespace Host
