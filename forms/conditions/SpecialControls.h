// Special controls: those that a condition on a variable of gSpecialGuidList ties to one item of a list, such as a boot
// option, a drive or a built-in action.
#pragma once

#include "forms/tables/Tables.h"

constexpr UINT16 SPECIAL_VALUE_NONE = 0xFFFE;
constexpr UINT16 SPECIAL_VALUE_TEMPLATE = 0xFFFF;  // the control stands for every item of the list

struct SPECIAL_CONDITION {
  const SPECIAL_GUID_DESCRIPTOR* Entry = nullptr;  // null when the control is not special
  UINT32 VariableIndex = 0;                        // of the variable that the condition tests
  UINT16 Value = SPECIAL_VALUE_NONE;               // what it is compared with
  IfrOp Test;
};

SPECIAL_CONDITION FindSpecialCondition(const CONTROL_DESCRIPTOR& Control);

inline UINT16 GetSpecialControlValue(const CONTROL_DESCRIPTOR& Control) { return FindSpecialCondition(Control).Value; }

// A copy of a template whose condition compares with Item. The caller sets its texts, offset and options.
CONTROL_DESCRIPTOR MakeItemControl(const CONTROL_DESCRIPTOR& Template, UINT16 Item);

// An action under a SUPPRESS_IF that compares with this value calls its driver on every refresh tick.
constexpr UINT16 ACTION_ITEM_REFRESH = 11;

// The value of the first EQ_ID_VAL of the innermost SUPPRESS_IF around the control; 0xFFFF when there is none.
UINT16 GetSuppressIfQuestionValue(const CONTROL_DESCRIPTOR& Control);
