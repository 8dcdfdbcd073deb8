// Tells drivers about their interactive questions through their Config Access callback.
//
// To commit an edit: SaveCallbackOldValue, write the cache (for a password also SaveCallbackNewValue), then
// InvokeControlCallback with EFI_BROWSER_ACTION_CHANGING.
#pragma once

#include "forms/tables/Control.h"
#include "platform/base/Text.h"
#include "platform/uefi/Hii.h"

// Keep a value for the next InvokeControlCallback. Null, or a control without a callback, only drops the kept one.
void SaveCallbackOldValue(const CONTROL_DESCRIPTOR* Control);
void SaveCallbackNewValue(const CONTROL_DESCRIPTOR* Control, TextView TypedPassword);

// Calls the driver with the question's value and stores what it returns. During CHANGING the cache holds the old value;
// an error leaves it there, while success or EFI_UNSUPPORTED accepts the edit and CHANGED follows. A driver that fails
// CHANGED refuses the value after all: the question takes back what the driver holds, and that error is returned.
EFI_STATUS InvokeControlCallback(const CONTROL_DESCRIPTOR& Control, EFI_BROWSER_ACTION Action);

// For every interactive question: FORM_OPEN, RETRIEVE or FORM_CLOSE.
void InvokeAllControlCallbacks(EFI_BROWSER_ACTION Action);

// FORM_OPEN for each interactive question of a driver's form as it is shown, then RETRIEVE for each that holds no
// edit of the user's, so that the driver can bring what the form shows up to date.
void InvokeFormOpenCallbacks(UINT32 PageIndex);

// SUBMITTED for each interactive question of the package list, once its stores were written: some drivers apply a
// setting only then. What the drivers answer is not looked at.
void InvokeSubmittedCallbacks(EFI_HII_HANDLE Handle);

// CHANGING, with the prompt as the value, for an action that is refreshed by a timer.
EFI_STATUS InvokeActionCallback(const CONTROL_DESCRIPTOR& Control);

// CHANGED with a 64-bit value; the driver's answer is not looked at.
EFI_STATUS InvokeChangedCallback64(EFI_HII_HANDLE Handle, EFI_QUESTION_ID QuestionId, UINT64 Value);
