#include "screens/save/ExitActions.h"

#include "engine/hooks/Hooks.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/Save.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/board/TuningMode.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/menus/FrontPage.h"
#include "screens/run/GraphicalSetup.h"
#include "strings/Boxes.h"
#include "strings/Exit.h"
#include "strings/Save.h"

namespace {

bool IsAdvancedPageShown() { return gShownPage && gShownPage.Get() == gAdvancedPage.Get(); }

// A discard will from now on keep the language.
void KeepLanguage() { gLanguageValueAtEntry = GetVariableByIndex(VARIABLE_INDEX_LANGUAGE); }

void ShowNewValues(bool AreStandardDefaults = false) {
  ReloadDashboardValues(AreStandardDefaults);
  RefreshFixedTreeTexts();
  // The question that had the focus may be gone with the old values; opening its page again finds another.
  if (IsAdvancedPageShown()) OpenAdvancedPage(gActiveFormPage);
}

// A save that failed on the way has written the other variables.
bool SaveValues() {
  SyncTuningMode();
  const EFI_STATUS Status = SaveAllVariables();
  if (Status != EFI_ABORTED) gChangesSaved = true;
  return WasSaved(Status);
}

void SaveAndLeave() {
  if (!SaveBeforeLeaving()) return;
  gChangesSaved = false;
  QuitGraphicalSetup();
}

void SaveAndRestart() {
  if (!SaveBeforeLeaving()) return;
  gResetRequired = true;
  QuitGraphicalSetup();
}

void SaveAndStay() {
  if (SaveValues()) KeepLanguage();
}

void ReloadStoredValues() {
  LoadPreviousValues(false);
  ShowNewValues();
}

void DiscardAndLeave() {
  ReloadStoredValues();
  gChangesSaved = false;
  QuitGraphicalSetup();
}

void DiscardAndShowFrontPage() {
  ReloadStoredValues();
  PrepareSetupExit();
  gChangesSaved = false;
  ShowFrontPage();
}

void RestartWithoutSaving() {
  gResetRequired = true;
  gChangesSaved = false;
  QuitGraphicalSetup();
}

void LoadOptimizedDefaults() {
  InvokeHooks(ORV_HOOK_LOAD_DEFAULTS, gStdDefaultCache, nullptr);
  ShowNewValues(true);
}

void StoreUserDefaults() {
  if (WasSaved(SaveUserDefaults())) KeepLanguage();
}

void LoadUserDefaults() {
  RestoreUserDefaults();
  ShowNewValues();
}

}  // namespace

bool WasSaved(EFI_STATUS Status) {
  if (EFI_ERROR(Status)) ShowMessageBoxById(STR_ERROR, STR_SAVE_FAILED, MESSAGE_BOX_OK);
  return !EFI_ERROR(Status);
}

bool SaveBeforeLeaving() {
  SaveFrontPageOrder();
  return SaveValues();
}

void ConfirmSaveAndExit() { ShowConfirmDialog(STR_SAVE_AND_EXIT, STR_SAVE_AND_EXIT_QUESTION, {SaveAndLeave}); }

void ConfirmSaveAndReset() { ShowConfirmDialog(STR_SAVE_AND_RESET, STR_SAVE_AND_RESET_QUESTION, {SaveAndRestart}); }

void ConfirmSaveSetupValues() { ShowConfirmDialog(STR_SAVE_SETUP_VALUES, STR_SAVE_QUESTION, {SaveAndStay}); }

void ConfirmExitWithoutSaving() {
  ShowConfirmDialog(STR_EXIT_WITHOUT_SAVING, STR_EXIT_WITHOUT_SAVING_QUESTION, {DiscardAndLeave});
}

void ConfirmDiscardChanges() {
  ShowConfirmDialog(STR_EXIT_WITHOUT_SAVING, STR_EXIT_WITHOUT_SAVING_QUESTION, {DiscardAndShowFrontPage});
}

void ConfirmResetWithoutSaving() {
  ShowConfirmDialog(STR_RESET_WITHOUT_SAVING, STR_RESET_WITHOUT_SAVING_QUESTION, {RestartWithoutSaving});
}

void ConfirmLoadPreviousValues() {
  ShowConfirmDialog(STR_LOAD_PREVIOUS_VALUES, STR_LOAD_PREVIOUS_VALUES_QUESTION, {ReloadStoredValues});
}

void ConfirmLoadOptimizedDefaults() {
  ShowConfirmDialog(STR_LOAD_OPTIMIZED_DEFAULTS, STR_LOAD_OPTIMIZED_DEFAULTS_QUESTION, {LoadOptimizedDefaults});
}

void ConfirmSaveUserDefaults() { ShowConfirmDialog(STR_SAVE_USER_DEFAULTS, STR_SAVE_QUESTION, {StoreUserDefaults}); }

void ConfirmRestoreUserDefaults() {
  ShowConfirmDialog(STR_RESTORE_USER_DEFAULTS, STR_RESTORE_USER_DEFAULTS_QUESTION, {LoadUserDefaults});
}

void OnF1Key() {
  if (IsAdvancedPageShown()) ShowConfirmDialog(STR_GENERAL_HELP_TITLE, STR_GENERAL_HELP_KEYS);
}

void OnF2Key() {
  if (IsAdvancedPageShown()) ConfirmLoadPreviousValues();
}

void OnF5Key() {
  if (IsAdvancedPageShown() || IsDashboardShown()) ConfirmLoadOptimizedDefaults();
}

void OnF10Key() {
  if (IsAdvancedPageShown() || IsDashboardShown()) OpenSaveChangesPage();
}

void OnEscKey() { IsAdvancedPageShown() ? ConfirmDiscardChanges() : ReturnToCurrentPage(); }
