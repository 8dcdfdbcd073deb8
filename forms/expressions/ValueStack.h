// The values of IFR expressions, and the stack on which their ops work.
#pragma once

#include "platform/base/Text.h"
#include "platform/base/Vector.h"
#include "platform/uefi/Ifr.h"

struct IFR_EXPRESSION_VALUE {
  bool IsInteger() const { return Type <= EFI_IFR_TYPE_NUM_SIZE_64; }
  // Also a boolean, a time or a date.
  bool IsNumber() const { return Type <= EFI_IFR_TYPE_DATE; }
  bool IsString() const { return Type == EFI_IFR_TYPE_STRING; }

  EFI_IFR_TYPE Type = EFI_IFR_TYPE_UNDEFINED;
  UINT64 Number = 0;
  // A string holds its text, so that evaluating adds nothing to the HII database. Null when its id names none.
  PoolString Text;
};

// The first failure sticks, and pops then give zeroes: an op does all its work and the evaluator looks once.
class ValueStack {
 public:
  EFI_STATUS Status() const { return FirstFailure; }
  void Fail(EFI_STATUS Why);
  UINTN Size() const { return Values.Size(); }

  void Push(IFR_EXPRESSION_VALUE Value);
  void PushNumber(UINT64 Number, EFI_IFR_TYPE Type = EFI_IFR_TYPE_NUM_SIZE_64) { Push({Type, Number}); }
  void PushBoolean(bool Truth) { PushNumber(Truth, EFI_IFR_TYPE_BOOLEAN); }
  // Null means that memory ran out.
  void PushText(PoolString Text);

  // An operand of another type fails the stack.
  IFR_EXPRESSION_VALUE Pop();
  bool PopBoolean();
  UINT64 PopNumber();
  UINT64 PopInteger(EFI_STATUS WrongType = EFI_UNSUPPORTED);
  PoolString PopText(EFI_STATUS WrongType = EFI_UNSUPPORTED);

 private:
  Vector<IFR_EXPRESSION_VALUE> Values;
  EFI_STATUS FirstFailure = EFI_SUCCESS;
};
