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

// For an edit of the question that is in the cache and not yet told to its driver: true when a check of the question's
// page objects to it. The check's error text has then been shown, nothing is kept for the driver's callback, and the
// caller puts the old value back.
bool IsEditRefused(const CONTROL_DESCRIPTOR& Question);

// Writes an edit into the cache, or with EFI_ABORTED leaves the old value there when IsEditRefused.
EFI_STATUS WriteCheckedControlValue(const CONTROL_DESCRIPTOR& Question, ByteView Value);
