// Whether a control is shown, greyed out or hidden, and whether a form's checks object to its values.
#pragma once

#include "forms/tables/Tables.h"

enum CONDITION_STATE : UINT8 {
  COND_NONE = 0,
  COND_SUPPRESS = 1,
  COND_GRAYOUT = 3,
  COND_INCONSISTENT = 4,
  COND_NO_SUBMIT = 5,
};

// An expression that cannot be evaluated counts as false.
CONDITION_STATE EvaluateControlCondition(const CONTROL_DESCRIPTOR& Control);

// The state of an op inside the control's question, under the conditions from Outermost inwards.
CONDITION_STATE EvaluateOptionCondition(const CONTROL_DESCRIPTOR& Control, IfrOp Outermost, IfrOp Option);

// True when a check objects; its error text has then been shown.
bool CheckPageInconsistency(const PAGE_DESCRIPTOR& Page);
bool CheckNoSubmitConditions();
