// The engine's compiled setup description, which comes in a section of the driver's own firmware file.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/uefi/HiiPackage.h"

// Offsets count from the start of the blob. A list is a UINT32 count, a UINT32 offset for each record, and the records.
struct [[gnu::packed]] SETUP_DATA_HEADER {
  UINT8 Reserved1[20];
  EFI_GUID FormSetGuid;  // of the setup data's own pages
  UINT32 Reserved2;
  UINT32 ScreenStringsOffset;
  UINT32 PageListOffset;  // its offsets count from the blob; those of the other lists from the list
  UINT32 ControlDataOffset;
  UINT32 VariableListOffset;
  UINT32 ParserTableOffset;  // the table ends at the special-GUID list
  UINT32 SpecialGuidListOffset;
  UINT32 PageIdListOffset;
};
static_assert(sizeof(SETUP_DATA_HEADER) == 68);

// For text-mode pages that have none of their own; strings of the driver's package.
struct [[gnu::packed]] SCREEN_STRINGS {
  UINT8 Reserved[8];
  EFI_STRING_ID DefaultTitle;
  EFI_STRING_ID DefaultMenuBar;
};

// The subtype of the freeform section.
inline constexpr EFI_GUID SETUP_DATA_GUID = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

// Valid from a successful start-up to the end of the boot.
extern ByteView gSetupDataBlob;
extern SETUP_DATA_HEADER gSetupDataHeader;
extern SCREEN_STRINGS gScreenStrings;

EFI_STATUS LoadSetupData(EFI_HANDLE ImageHandle);

// Fills the records above and the variable list from the blob.
EFI_STATUS ParseSetupDataHeader();
