// What the calls into the dialogs come to in a driver that is built without them.
#include "engine/FrontEnd.h"

#include "screens/dialogs/DateTimePopup.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PasswordDialog.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/save/ExitActions.h"
#include "screens/save/SavePage.h"

[[gnu::weak]] void ConfirmSaveAndExit() {}
[[gnu::weak]] void ConfirmExitWithoutSaving() { QuitGraphicalSetup(); }
[[gnu::weak]] void ConfirmResetWithoutSaving() {}
[[gnu::weak]] void ConfirmSaveSetupValues() {}
[[gnu::weak]] void ConfirmLoadPreviousValues() {}
[[gnu::weak]] void ConfirmLoadOptimizedDefaults() {}
[[gnu::weak]] void ConfirmSaveUserDefaults() {}
[[gnu::weak]] void ConfirmRestoreUserDefaults() {}
[[gnu::weak]] void ConfirmSaveAndReset() {}
[[gnu::weak]] void ConfirmDiscardChanges() {}
[[gnu::weak]] void OpenSaveChangesPage() {}
[[gnu::weak]] void OpenChangeLogPage() {}
[[gnu::weak]] void OpenDateTimePopup() {}
[[gnu::weak]] void OpenPasswordDialog(const CONTROL_DESCRIPTOR&) {}
[[gnu::weak]] void ShowConfirmDialog(EFI_STRING_ID, EFI_STRING_ID, DIALOG_ACTION) {}
[[gnu::weak]] EFI_STATUS ShowMessageBoxById(EFI_STRING_ID, EFI_STRING_ID, UINT8, UINT8*) { return EFI_UNSUPPORTED; }
[[gnu::weak]] void OnFlashUtilityAction() {}
