#include "forms/expressions/ValueStack.h"

namespace {

// Repeated doubling must not eat the pool.
constexpr UINTN MaxTextLength = 4096;

}  // namespace

void ValueStack::Fail(EFI_STATUS Why) {
  if (!EFI_ERROR(FirstFailure)) FirstFailure = Why;
}

void ValueStack::Push(IFR_EXPRESSION_VALUE Value) {
  if (!Values.Append(std::move(Value))) Fail(EFI_OUT_OF_RESOURCES);
}

void ValueStack::PushText(PoolString Text) {
  if (!Text || TextLength(Text.Get()) > MaxTextLength) return Fail(EFI_OUT_OF_RESOURCES);
  Push({.Type = EFI_IFR_TYPE_STRING, .Text = std::move(Text)});
}

IFR_EXPRESSION_VALUE ValueStack::Pop() {
  if (Values.Empty()) Fail(EFI_ACCESS_DENIED);
  if (EFI_ERROR(FirstFailure)) return {};
  IFR_EXPRESSION_VALUE Top = std::move(Values.Last());
  Values.Truncate(Values.Size() - 1);
  return Top;
}

bool ValueStack::PopBoolean() {
  const IFR_EXPRESSION_VALUE Top = Pop();
  if (Top.Type != EFI_IFR_TYPE_BOOLEAN) Fail(EFI_INVALID_PARAMETER);
  return Top.Number != 0;
}

UINT64 ValueStack::PopNumber() {
  const IFR_EXPRESSION_VALUE Top = Pop();
  if (!Top.IsNumber()) Fail(EFI_INVALID_PARAMETER);
  return Top.Number;
}

UINT64 ValueStack::PopInteger(EFI_STATUS WrongType) {
  const IFR_EXPRESSION_VALUE Top = Pop();
  if (!Top.IsInteger()) Fail(WrongType);
  return Top.Number;
}

PoolString ValueStack::PopText(EFI_STATUS WrongType) {
  IFR_EXPRESSION_VALUE Top = Pop();
  if (!Top.Text) Fail(Top.IsString() ? EFI_NOT_FOUND : WrongType);
  return std::move(Top.Text);
}
