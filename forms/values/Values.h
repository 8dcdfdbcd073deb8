// Moves a question's value between its caller, the variable cache and the storage behind that.
#pragma once

#include "forms/tables/Control.h"
#include "platform/base/Text.h"

// GetCachedVariableData and SetCachedVariableData at the question's place, for as many bytes as Value has.
EFI_STATUS ReadControlValue(const CONTROL_DESCRIPTOR& Control, ByteSpan Value);
EFI_STATUS WriteControlValue(const CONTROL_DESCRIPTOR& Control, ByteView Value);

// The value of a string or password question, with room for its whole width. Null when it cannot be read.
SecretText ReadControlText(const CONTROL_DESCRIPTOR& Control);

// Through the question's storage: its variable, the real-time clock or the wake-up timer.
EFI_STATUS GetControlDateTime(const CONTROL_DESCRIPTOR& Control, EFI_TIME& Time);
EFI_STATUS SetControlDateTime(const CONTROL_DESCRIPTOR& Control, const EFI_TIME& Time);

// Reads the question from storage into the cache. When that changes nothing its driver is asked with RETRIEVE.
EFI_STATUS ReloadControlValue(const CONTROL_DESCRIPTOR& Control);

bool IsPasswordSet(const CONTROL_DESCRIPTOR& Control);
