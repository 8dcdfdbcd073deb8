// Evaluates the postfix expressions of forms.
#pragma once

#include "forms/expressions/ValueStack.h"
#include "forms/tables/Control.h"

// The expression of a condition, a rule or a default, on behalf of Control. It runs from First up to the first op that
// is no expression op, and must leave exactly one value. An expression op that this evaluator lacks fails it.
EFI_STATUS EvaluateExpression(const CONTROL_DESCRIPTOR& Control, IfrOp First, IFR_EXPRESSION_VALUE& Result);

// The smaller evaluator of READ and WRITE expressions, which alone knows GET, SET and MAP, and passes over what it does
// not know. The expression is First and its scope. Undefined when it fails.
IFR_EXPRESSION_VALUE EvaluateQuestionExpression(const CONTROL_DESCRIPTOR& Control, IfrOp First);

// Pushes the first eight bytes of the question's value as a 64-bit integer. Null fails the stack.
void PushQuestionValue(const CONTROL_DESCRIPTOR* Question, ValueStack& Stack);
