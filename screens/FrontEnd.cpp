// What the engine's calls into the graphical setup come to in a driver that is built without the screens that define
// them: setup cannot be entered, and so there is no page to show, leave or rebuild.
#include "engine/FrontEnd.h"

[[gnu::weak]] EFI_STATUS RunGraphicalSetup() { return EFI_UNSUPPORTED; }

[[gnu::weak]] void ConfirmSaveAndExit() {}
[[gnu::weak]] void ConfirmExitWithoutSaving() {}
[[gnu::weak]] void ConfirmResetWithoutSaving() {}

[[gnu::weak]] void OpenAdvancedPage(UINT32) {}
[[gnu::weak]] EFI_STATUS LeaveCurrentForm() { return EFI_UNSUPPORTED; }
[[gnu::weak]] void BuildAdvancedPages(UINT32, UINT32) {}
[[gnu::weak]] void RetireAdvancedPage(UINT16) {}
[[gnu::weak]] void RebindAdvancedPages() {}
