// What a control's IFR says about its question. A control that an accessor does not serve gives 0.
// The prompt, the help and the offset in the variable are fields of the control.
#pragma once

#include "forms/tables/Control.h"

// Of a numeric its range; of a string or password its length in characters.
UINT64 GetQuestionMinimum(const CONTROL_DESCRIPTOR& Control);
UINT64 GetQuestionMaximum(const CONTROL_DESCRIPTOR& Control);
UINT64 GetQuestionStep(const CONTROL_DESCRIPTOR& Control);

// An EFI_IFR_DISPLAY_*; hexadecimal for what is no numeric.
UINT8 GetQuestionDisplay(const CONTROL_DESCRIPTOR& Control);

// The right-hand text of a text statement.
EFI_STRING_ID GetSecondTextToken(const CONTROL_DESCRIPTOR& Control);

// The bytes that the value takes in its variable; for an ordered list those of all its containers.
UINT16 GetQuestionWidth(const CONTROL_DESCRIPTOR& Control);
UINT16 GetOrderedListElementSize(const CONTROL_DESCRIPTOR& Control);

// An EFI_QF_STORAGE_*.
UINT8 GetDateTimeStorage(const CONTROL_DESCRIPTOR& Control);

// The size of a ONE_OF or NUMERIC op, and the value of a ONE_OF_OPTION op.
EFI_IFR_TYPE GetNumericType(IfrOp Question);
UINT64 GetOptionValue(IfrOp Option);

struct CONTROL_OPTIONS {
  EFI_HII_HANDLE HiiHandle = nullptr;  // of the tokens
  Vector<CONTROL_OPTION> Options;
};

// The options that are not suppressed, in order; for a check box "Disabled" and "Enabled".
EFI_STATUS GetControlOptions(const CONTROL_DESCRIPTOR& Control, CONTROL_OPTIONS& Result);

// Gives a copy of a control these options in place of those of its IFR.
EFI_STATUS ReplaceControlOptions(CONTROL_DESCRIPTOR& Control, std::span<const CONTROL_OPTION> Options);
