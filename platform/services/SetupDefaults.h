// Where a board keeps its default values, and the signals that go with loading and saving values.
#pragma once

#include "platform/uefi/Base.h"

// Of "StdDefaults" and "MfgDefaults", each a variable store in the NVAR format.
inline constexpr EFI_GUID DEFAULTS_IMAGE_GUID = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;

inline constexpr EFI_GUID BEFORE_SAVE_SIGNAL = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr EFI_GUID AFTER_SAVE_SIGNAL = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr EFI_GUID PREVIOUS_VALUES_LOADED_SIGNAL = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr EFI_GUID DEFAULTS_LOADED_SIGNAL = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;
