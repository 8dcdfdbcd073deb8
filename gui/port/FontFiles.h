// The typefaces of the graphical setup: three firmware-volume files and the font built into the driver.
#pragma once

#include "platform/canvas/Typeface.h"
#include "platform/uefi/Base.h"

inline constexpr EFI_GUID FONT_REGULAR = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr EFI_GUID FONT_BOLD = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr EFI_GUID FONT_LIGHT = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

// Loads the files in the order above; one that is missing is skipped. The first stands in for what the others lack.
void LoadFontFiles();

// Frees the faces with their glyph caches.
void ReleaseFontFiles();

// The face loaded from that file; for null or any other GUID the first one loaded; with none loaded, the built-in font.
Typeface& FindTypeface(const EFI_GUID* FontGuid);
