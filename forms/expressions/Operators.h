// The expression ops that need nothing but the stack. Each Apply function answers whether Op is one of its own.
#pragma once

#include <optional>

#include "forms/expressions/ValueStack.h"
#include "forms/ifr/IfrOp.h"

// UINT8 to UINT64.
bool ApplyIntegerConstant(IfrOp Op, ValueStack& Stack);

// Booleans, the named constants, conversions to numbers, comparisons, arithmetic and the stack ops.
bool ApplyOperator(IfrOp Op, ValueStack& Stack);

// The ops that work on text.
bool ApplyStringOperator(IfrOp Op, ValueStack& Stack);

bool IsComparisonOp(EFI_IFR_OPCODE Code);
bool IsArithmeticOp(EFI_IFR_OPCODE Code);

// Replaces the two values on top of the stack by whether Comparison (EQUAL to LESS_EQUAL) holds between them.
void CompareTopTwo(EFI_IFR_OPCODE Comparison, ValueStack& Stack);

// Negative, zero or positive; nothing when the two cannot be compared.
std::optional<int> CompareIfrValues(const IFR_EXPRESSION_VALUE& Left, const IFR_EXPRESSION_VALUE& Right);
