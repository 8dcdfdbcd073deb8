// The ACPI boot graphics resource table, through which the operating system keeps the logo on the screen.
#pragma once

#include "engine/post/screen/Display.h"
#include "platform/services/BootLogo.h"

struct ACPI_BGRT;

// Null while there is no table.
extern ACPI_BGRT* gBgrtTable;
extern UINTN gBgrtTableKey;

extern BOOT_LOGO_STATE_PROTOCOL BootLogoInvalidateInterface;

// Publishes what the screen shows in Area as the displayed logo.
void InstallBgrt(const PIXEL_RECT& Area);
void ClearBgrtDisplayedStatus();
void RemoveBgrt();
