// A question and its value in words, for the change log and the settings export.
#pragma once

#include "engine/variables/Variables.h"
#include "forms/tables/Control.h"
#include "gui/widgets/base/TypedValue.h"
#include "platform/base/Text.h"
#include "platform/services/SetupForms.h"

// Forms of the main form set that are left out of both.
inline constexpr EFI_FORM_ID gChangeLogExcludedForms[] = {FORM_HIDDEN, 10022, 10023, 10024, 10025,
                                                          10038,       10081, 10082, 10259, 10275};

// As the numeric declares it. But a range such as 0 to 255 in one byte is empty when read as signed, so it cannot be
// meant so.
DisplayFormat GetNumberFormat(const CONTROL_DESCRIPTOR& Control);

// Neither hidden nor a special item.
bool IsPlainSetting(const CONTROL_DESCRIPTOR& Control);

// Without the blanks at its ends. Null when there is none.
PoolString GetTrimmedPrompt(const CONTROL_DESCRIPTOR& Control);

// The value in Cache of a one-of, check box, numeric or string; null for other controls and without memory. A value
// that is not among the options reads as the first one. Numbers are decimal, or hexadecimal without a prefix.
PoolString GetSettingText(const CONTROL_DESCRIPTOR& Control, VARIABLE_CACHE& Cache = gVariableCache);
