#include "forms/values/Question.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "forms/conditions/Conditions.h"
#include "strings/Switches.h"

namespace {

enum RANGE_FIELD : UINTN { RANGE_MINIMUM, RANGE_MAXIMUM, RANGE_STEP };

constexpr UINTN MaxWidth = 0xFFFE;

UINT64 GetLimit(IfrOp Op, RANGE_FIELD Field) {
  if (Op.Code() == EFI_IFR_NUMERIC_OP) {
    ByteReader Range{Op.After<EFI_IFR_NUMERIC>()};
    Range.Skip(Field * IfrTypeSize(GetNumericType(Op)));
    return NumberFromBytes(Range.Rest(), GetNumericType(Op));
  }
  const auto OfLengths = [Field](auto Lengths) -> UINT64 {
    return Field == RANGE_STEP ? 0 : Field == RANGE_MINIMUM ? Lengths.MinSize : Lengths.MaxSize;
  };
  if (Op.Code() == EFI_IFR_PASSWORD_OP) return OfLengths(Op.As<EFI_IFR_PASSWORD>());
  return Op.Code() == EFI_IFR_STRING_OP ? OfLengths(Op.As<EFI_IFR_STRING>()) : 0;
}

bool CollectOptions(const CONTROL_DESCRIPTOR& Control, Vector<CONTROL_OPTION>& Options) {
  const IfrOp FirstInner = Control.QuestionIfr.Next();
  for (const IfrOp Op : Control.QuestionIfr.Scope()) {
    if (Op.Code() != EFI_IFR_ONE_OF_OPTION_OP || EvaluateOptionCondition(Control, FirstInner, Op) == COND_SUPPRESS)
      continue;
    if (!Options.Append({Op.As<EFI_IFR_ONE_OF_OPTION>().Option, GetOptionValue(Op)})) return false;
  }
  return true;
}

}  // namespace

EFI_IFR_TYPE GetNumericType(IfrOp Question) {
  return static_cast<EFI_IFR_TYPE>(Question.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE);
}

UINT64 GetOptionValue(IfrOp Option) {
  return NumberFromBytes(Option.After<EFI_IFR_ONE_OF_OPTION>(), Option.As<EFI_IFR_ONE_OF_OPTION>().Type);
}

UINT64 GetQuestionMinimum(const CONTROL_DESCRIPTOR& Control) { return GetLimit(Control.QuestionIfr, RANGE_MINIMUM); }
UINT64 GetQuestionMaximum(const CONTROL_DESCRIPTOR& Control) { return GetLimit(Control.QuestionIfr, RANGE_MAXIMUM); }
UINT64 GetQuestionStep(const CONTROL_DESCRIPTOR& Control) { return GetLimit(Control.QuestionIfr, RANGE_STEP); }

UINT8 GetQuestionDisplay(const CONTROL_DESCRIPTOR& Control) {
  const IfrOp Op = Control.QuestionIfr;
  return Op.Code() == EFI_IFR_NUMERIC_OP ? Op.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_DISPLAY : EFI_IFR_DISPLAY_UINT_HEX;
}

EFI_STRING_ID GetSecondTextToken(const CONTROL_DESCRIPTOR& Control) {
  return Control.QuestionIfr.Code() == EFI_IFR_TEXT_OP ? Control.QuestionIfr.As<EFI_IFR_TEXT>().TextTwo : 0;
}

UINT16 GetQuestionWidth(const CONTROL_DESCRIPTOR& Control) {
  const IfrOp Op = Control.QuestionIfr;
  switch (Op.Code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP: return IfrTypeSize(GetNumericType(Op));
    case EFI_IFR_CHECKBOX_OP: return sizeof(BOOLEAN);
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP: return std::min(GetQuestionMaximum(Control) * sizeof(CHAR16), MaxWidth);
    case EFI_IFR_DATE_OP: return sizeof(EFI_HII_DATE);
    case EFI_IFR_TIME_OP: return sizeof(EFI_HII_TIME);
    case EFI_IFR_ORDERED_LIST_OP:
      return GetOrderedListElementSize(Control) * Op.As<EFI_IFR_ORDERED_LIST>().MaxContainers;
    default: return 0;
  }
}

UINT16 GetOrderedListElementSize(const CONTROL_DESCRIPTOR& Control) {
  if (Control.QuestionIfr.Code() != EFI_IFR_ORDERED_LIST_OP) return 0;
  const EFI_IFR_TYPE Type = Control.QuestionIfr.FindInScope(EFI_IFR_ONE_OF_OPTION_OP).As<EFI_IFR_ONE_OF_OPTION>().Type;
  return Type <= EFI_IFR_TYPE_NUM_SIZE_64 ? IfrTypeSize(Type) : 1;
}

UINT8 GetDateTimeStorage(const CONTROL_DESCRIPTOR& Control) {
  const IfrOp Op = Control.QuestionIfr;
  const bool IsDateOrTime = Op.Code() == EFI_IFR_DATE_OP || Op.Code() == EFI_IFR_TIME_OP;
  return IsDateOrTime ? Op.As<EFI_IFR_DATE>().Flags & EFI_QF_STORAGE : EFI_QF_STORAGE_NORMAL;
}

EFI_STATUS GetControlOptions(const CONTROL_DESCRIPTOR& Control, CONTROL_OPTIONS& Result) {
  static constexpr CONTROL_OPTION CheckboxOptions[] = {{STR_DISABLED, false}, {STR_ENABLED, true}};
  Result = {Control.HiiHandle};
  bool Complete;
  if (Control.OwnOptions) {
    Complete = Result.Options.Assign(Control.OwnOptions->Options.Span());
  } else if (Control.QuestionIfr.Code() == EFI_IFR_CHECKBOX_OP) {
    Result.HiiHandle = gHiiHandle;
    Complete = Result.Options.Assign(CheckboxOptions);
  } else {
    Complete = CollectOptions(Control, Result.Options);
  }
  return Complete ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS ReplaceControlOptions(CONTROL_DESCRIPTOR& Control, std::span<const CONTROL_OPTION> Options) {
  const Ref<OPTION_LIST> List{new OPTION_LIST};
  if (!List || !List->Options.Assign(Options)) return EFI_OUT_OF_RESOURCES;
  Control.OwnOptions = List;
  return EFI_SUCCESS;
}
