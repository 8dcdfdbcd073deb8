// What the engine asks of the graphical setup, which defines these functions.
#pragma once

#include "platform/base/Text.h"
#include "platform/services/BoardSetup.h"

// Runs setup until the user leaves it, then frees the engine's resources; resets the machine when a change asks for it.
EFI_STATUS RunGraphicalSetup();

// Modal dialogs. The message boxes answer a MESSAGE_BOX_ANSWER.
UINT8 ShowMessageBox(const MESSAGE_BOX_PARAMS& Params, UINT8 Kind);
EFI_STATUS EFIAPI ShowMessageBoxTexts(const CHAR16* Title, const CHAR16* Text, UINT8 Kind, UINT8* Choice);
// The field takes none of the Refused characters.
void ShowInputBox(EFI_HII_HANDLE Handle, EFI_STRING_ID TitleId, EFI_STRING_ID PromptId, CHAR16* Buffer, UINTN MaxLength,
                  TextView Refused = {});

// While an edit box commits a text because of the Plus or Minus key, which of them it was.
enum STRING_STEP_KEY : UINT64 { STRING_STEP_PLUS = 1, STRING_STEP_MINUS = 2 };
inline UINT64 gStringStepKeys = 0;

// Each shows a confirmation and returns. The action runs when the user agrees.
void ConfirmSaveAndExit();
void ConfirmExitWithoutSaving();
void ConfirmSaveSetupValues();
void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();
void ConfirmResetWithoutSaving();

// After every change to the settings being edited, and whenever they are loaded: moves the points of the fans' manual
// curves to where the fans keep them, so that a form shows the curve that its fan runs. A point lowered onto the one
// before takes that one down; a point raised onto the next stays five degrees below it, and no higher in duty. No duty
// stays below the lowest that the fan is given on its drive.
void KeepManualCurvesInOrder();

// Every save of the settings leaves the log of what it changed: it is gathered before the values are written, and
// replaces the stored log once they all were, unless it is empty.
void GatherChangeLog();
void WritePendingChangeLog();

// Tells the user of a failure.
bool WasSaved(EFI_STATUS Status);

void OpenSaveChangesPage();
void OnFlashUtilityAction();
EFI_STATUS EFIAPI LaunchUserProfile(PROFILE_DATA_HANDLER Handler);

// The engine page that is on the screen, and the one under which the forms of other drivers are linked. Only the
// graphical setup writes these.
inline UINT32 gActiveFormPage = 0;
inline UINT16 gFormSetParentPage = 0;

void OpenAdvancedPage(UINT32 PageNumber);
// Opens the parent page (EFI_UNSUPPORTED), or on a top-level form asks whether to leave setup (EFI_SUCCESS).
EFI_STATUS LeaveCurrentForm();

// Form sets came, went or changed while setup runs.
void BuildAdvancedPages(UINT32 FirstPage, UINT32 EndPage);
void RetireAdvancedPage(UINT16 PageNumber);
void RebindAdvancedPages();
