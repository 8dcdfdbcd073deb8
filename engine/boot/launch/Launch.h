// Starting things: every boot goes through LaunchBootOption.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/uefi/DevicePath.h"

EFI_STATUS LaunchBootOption(const EFI_DEVICE_PATH_PROTOCOL* Path, ByteSpan LoadOptions, bool ReportErrors);

// RemainingOrder is what is left of the boot order, from this option on; it ranks the legacy devices.
EFI_STATUS LaunchBootOptionByNumber(UINT16 OptionNumber, std::span<const UINT16> RemainingOrder = {});

// EntryIndex counts the entries of gBootOptions.
EFI_STATUS LaunchBootEntry(UINTN EntryIndex);

// Both try every volume until a launch succeeds.
EFI_STATUS LaunchFirmwareFile(const EFI_GUID& FileGuid);
EFI_STATUS LaunchFileFromAnyVolume(const CHAR16* FilePath);

// White on black, empty, without a cursor.
void ClearConsoleForLaunch();
