// A question and its value in words, for the change log and the settings export.
#pragma once

#include "engine/Variables.h"
#include "forms/tables/Control.h"
#include "platform/base/Text.h"

// Without the blanks at its ends. Null when there is none.
PoolString GetTrimmedPrompt(const CONTROL_DESCRIPTOR& Control);

// The value in Cache of a one-of, check box, numeric or string; null for other controls and without memory. A value
// that is not among the options reads as the first one. Numbers are decimal, or hexadecimal without a prefix.
PoolString GetSettingText(const CONTROL_DESCRIPTOR& Control, VARIABLE_CACHE& Cache = gVariableCache);
