// The numbers that a question allows. All are 64 bits wide, and sign-extended when the question is signed.
#pragma once

#include "gui/widgets/base/QuestionData.h"

class NumberRange {
 public:
  NumberRange(const CQuestionData& Question, VALUE_KIND Kind) : Limits(Question), Signed(IsSignedKind(Kind)) {}

  bool InRange(UINT64 Number) const { return !Less(Number, Limits.Minimum) && !Less(Limits.Maximum, Number); }

  // One step on, unless that passes the limit.
  UINT64 StepUp(UINT64 Number) const {
    return Less(Number, Limits.Maximum) && Limits.Maximum - Number >= Limits.Step ? Number + Limits.Step : Number;
  }
  UINT64 StepDown(UINT64 Number) const {
    return Less(Limits.Minimum, Number) && Number - Limits.Minimum >= Limits.Step ? Number - Limits.Step : Number;
  }

  // Rounds a number of the range down to a whole number of steps from the minimum.
  UINT64 SnapToStep(UINT64 Number) const {
    return Limits.Step != 0 ? Number - (Number - Limits.Minimum) % Limits.Step : Number;
  }

  // The characters of the longest text.
  UINTN GetMaxLength() const {
    return std::max<UINTN>({CountDigits(Limits.Minimum, Limits.Format), CountDigits(Limits.Maximum, Limits.Format), 1});
  }

 private:
  bool Less(UINT64 A, UINT64 B) const { return Signed ? static_cast<INT64>(A) < static_cast<INT64>(B) : A < B; }

  const CQuestionData& Limits;
  bool Signed;
};
