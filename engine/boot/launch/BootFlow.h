// Boot flows: requests for something other than a plain boot, and what the engine does for each.
#pragma once

#include <optional>

#include "platform/services/BootVariables.h"
#include "platform/uefi/HiiPackage.h"

struct BOOT_FLOW_PAGE {
  UINT16 Class;
  UINT16 SubClass;
  EFI_FORM_ID FormId;
};

struct BOOT_FLOW_ENTRY {
  UINT32 Condition;
  std::optional<BOOT_FLOW_PAGE> Page = {};  // setup opens on it
  EFI_STRING_ID InfoStringToken = 0;
  UINT16 InfoTimeout = 0;  // in seconds; 0 leaves the box up
  bool ReturnCallbackStatus = true;
  bool ReportNotStarted = false;
  bool TryDefaultBootFile = false;
  bool SkipSetup = false;
  EFI_STATUS (*Callback)() = nullptr;
};

// The row of a flow, or null. Rows are writable: a registered hot key puts its callback into its row.
BOOT_FLOW_ENTRY* FindBootFlow(UINT32 Condition);

// The page that a boot flow wants setup to open first.
extern std::optional<UINT32> gStartPageIndex;

// The "BootFlow" variable; normal when it is missing.
UINT32 ReadBootFlow();
EFI_STATUS WriteBootFlow(UINT32 Flow);

// Before the POST wait. EFI_UNSUPPORTED asks to stay in setup, EFI_NOT_STARTED to skip the wait.
EFI_STATUS RunBootFlow();

// EFI_NOT_STARTED asks for the boot options to be tried again.
EFI_STATUS RunBootFlowAfterBootFailure();
