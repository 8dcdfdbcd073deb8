#include "forms/expressions/Operators.h"

#include <algorithm>

#include "engine/lib/Strings.h"

namespace {

constexpr UINT16 SupportedIfrVersion = 0x0231;
constexpr UINT64 BitsInOperand = 64;

bool Holds(EFI_IFR_OPCODE Comparison, int Order) {
  switch (Comparison) {
    case EFI_IFR_EQUAL_OP: return Order == 0;
    case EFI_IFR_NOT_EQUAL_OP: return Order != 0;
    case EFI_IFR_GREATER_THAN_OP: return Order > 0;
    case EFI_IFR_GREATER_EQUAL_OP: return Order >= 0;
    case EFI_IFR_LESS_THAN_OP: return Order < 0;
    default: return Order <= 0;
  }
}

void Calculate(EFI_IFR_OPCODE Code, ValueStack& Stack) {
  const UINT64 Right = Stack.PopNumber();
  const UINT64 Left = Stack.PopNumber();
  switch (Code) {
    case EFI_IFR_BITWISE_AND_OP: return Stack.PushNumber(Left & Right);
    case EFI_IFR_BITWISE_OR_OP: return Stack.PushNumber(Left | Right);
    case EFI_IFR_SHIFT_LEFT_OP: return Stack.PushNumber(Left << Right % BitsInOperand);
    case EFI_IFR_SHIFT_RIGHT_OP: return Stack.PushNumber(Left >> Right % BitsInOperand);
    case EFI_IFR_ADD_OP: return Stack.PushNumber(Left + Right);
    case EFI_IFR_SUBTRACT_OP: return Stack.PushNumber(Left - Right);
    case EFI_IFR_MULTIPLY_OP: return Stack.PushNumber(Left * Right);
    default:
      if (Right == 0) return Stack.Fail(EFI_INVALID_PARAMETER);
      return Stack.PushNumber(Code == EFI_IFR_DIVIDE_OP ? Left / Right : Left % Right);
  }
}

void Combine(EFI_IFR_OPCODE Code, ValueStack& Stack) {
  const bool Right = Stack.PopBoolean();
  const bool Left = Stack.PopBoolean();
  Stack.PushBoolean(Code == EFI_IFR_AND_OP ? Left && Right : Left || Right);
}

void Choose(ValueStack& Stack) {
  IFR_EXPRESSION_VALUE WhenTrue = Stack.Pop();
  IFR_EXPRESSION_VALUE WhenFalse = Stack.Pop();
  Stack.Push(std::move(Stack.PopBoolean() ? WhenTrue : WhenFalse));
}

void Duplicate(ValueStack& Stack) {
  IFR_EXPRESSION_VALUE Top = Stack.Pop();
  Stack.Push({Top.Type, Top.Number, Top.Text ? DuplicateText(Top.Text.Get()) : nullptr});
  Stack.Push(std::move(Top));
}

// Any value; a string comes in upper case.
IFR_EXPRESSION_VALUE PopUpperCased(ValueStack& Stack) {
  IFR_EXPRESSION_VALUE Top = Stack.Pop();
  if (Top.IsString() && !Top.Text) Stack.Fail(EFI_NOT_FOUND);
  CHAR16* Text = Top.Text.Get();
  std::transform(Text, Text + TextLength(Text), Text, ToUpperAscii);
  return Top;
}

void EvalToUint(ValueStack& Stack) {
  const IFR_EXPRESSION_VALUE Top = PopUpperCased(Stack);
  if (Top.IsNumber()) return Stack.PushNumber(Top.Number);
  if (!Top.Text) return Stack.Fail(EFI_UNSUPPORTED);

  constexpr TextView HexPrefix = u"0X";
  const TextView Text = ViewOf(Top.Text);
  if (const UINTN Prefix = Text.find(HexPrefix); Prefix != Text.npos) {
    return Stack.PushNumber(StringToNumber(&Top.Text[Prefix + HexPrefix.size()], NUMBER_BASE::Hexadecimal));
  }
  const UINTN FirstDigit = std::min(Text.find_first_not_of(u" \t"), Text.size());
  Stack.PushNumber(StringToNumber(&Top.Text[FirstDigit], NUMBER_BASE::Decimal));
}

void EvalToBoolean(ValueStack& Stack) {
  const IFR_EXPRESSION_VALUE Top = PopUpperCased(Stack);
  Stack.PushBoolean(Top.IsNumber() ? Top.Number != 0 : ViewOf(Top.Text) == u"TRUE");
}

}  // namespace

bool IsComparisonOp(EFI_IFR_OPCODE Code) { return Code >= EFI_IFR_EQUAL_OP && Code <= EFI_IFR_LESS_EQUAL_OP; }

bool IsArithmeticOp(EFI_IFR_OPCODE Code) {
  return Code >= EFI_IFR_BITWISE_AND_OP && Code <= EFI_IFR_MODULO_OP && Code != EFI_IFR_BITWISE_NOT_OP;
}

void CompareTopTwo(EFI_IFR_OPCODE Comparison, ValueStack& Stack) {
  const IFR_EXPRESSION_VALUE Right = Stack.Pop();
  const std::optional<int> Order = CompareIfrValues(Stack.Pop(), Right);
  if (!Order) return Stack.Fail(EFI_INVALID_PARAMETER);
  Stack.PushBoolean(Holds(Comparison, *Order));
}

std::optional<int> CompareIfrValues(const IFR_EXPRESSION_VALUE& Left, const IFR_EXPRESSION_VALUE& Right) {
  if (Left.IsNumber() && Right.IsNumber()) return (Left.Number > Right.Number) - (Left.Number < Right.Number);
  if (Left.Text && Right.Text) return ViewOf(Left.Text).compare(ViewOf(Right.Text));
  return std::nullopt;
}

bool ApplyIntegerConstant(IfrOp Op, ValueStack& Stack) {
  const std::optional<EFI_IFR_TYPE> Type = IntegerConstantType(Op.Code());
  if (Type) Stack.PushNumber(NumberFromBytes(Op.Body(), *Type), *Type);
  return Type.has_value();
}

bool ApplyOperator(IfrOp Op, ValueStack& Stack) {
  const EFI_IFR_OPCODE Code = Op.Code();
  switch (Code) {
    case EFI_IFR_TRUE_OP: Stack.PushBoolean(true); break;
    case EFI_IFR_FALSE_OP: Stack.PushBoolean(false); break;
    case EFI_IFR_ZERO_OP: Stack.PushNumber(0, EFI_IFR_TYPE_NUM_SIZE_8); break;
    case EFI_IFR_ONE_OP: Stack.PushNumber(1, EFI_IFR_TYPE_NUM_SIZE_8); break;
    case EFI_IFR_ONES_OP: Stack.PushNumber(~UINT64{0}); break;
    case EFI_IFR_UNDEFINED_OP: Stack.Push({EFI_IFR_TYPE_OTHER}); break;
    case EFI_IFR_VERSION_OP: Stack.PushNumber(SupportedIfrVersion, EFI_IFR_TYPE_NUM_SIZE_16); break;
    case EFI_IFR_AND_OP:
    case EFI_IFR_OR_OP: Combine(Code, Stack); break;
    case EFI_IFR_NOT_OP: Stack.PushBoolean(!Stack.PopBoolean()); break;
    case EFI_IFR_BITWISE_NOT_OP: Stack.PushNumber(~Stack.PopNumber()); break;
    case EFI_IFR_TO_UINT_OP: EvalToUint(Stack); break;
    case EFI_IFR_TO_BOOLEAN_OP: EvalToBoolean(Stack); break;
    case EFI_IFR_CONDITIONAL_OP: Choose(Stack); break;
    case EFI_IFR_DUP_OP: Duplicate(Stack); break;
    default:
      if (IsComparisonOp(Code)) CompareTopTwo(Code, Stack);
      if (IsArithmeticOp(Code)) Calculate(Code, Stack);
      return IsComparisonOp(Code) || IsArithmeticOp(Code);
  }
  return true;
}
