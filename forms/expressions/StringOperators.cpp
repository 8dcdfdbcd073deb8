#include <algorithm>

#include "engine/lib/Print.h"
#include "forms/expressions/Operators.h"
#include "platform/base/Firmware.h"
#include "platform/uefi/UnicodeCollation.h"

namespace {

constexpr UINT64 NotFound = ~UINT64{0};

// Empty when Start lies beyond the text.
TextView Slice(TextView Text, UINT64 Start, UINT64 Length = TextView::npos) {
  return Start < Text.size() ? TextView{Text.data() + Start, std::min(Length, Text.size() - Start)} : TextView{};
}

void EvalToString(UINT8 Format, ValueStack& Stack) {
  IFR_EXPRESSION_VALUE Top = Stack.Pop();
  if (Top.IsString()) return Stack.Push(std::move(Top));
  if (Top.Type == EFI_IFR_TYPE_BOOLEAN) return Stack.PushText(DuplicateText(Top.Number ? u"True" : u"False"));
  if (!Top.IsInteger() || Format > EFI_IFR_STRING_UPPERCASE_HEX) return Stack.Fail(EFI_UNSUPPORTED);

  const CHAR16* Conversion = u"%ld";
  if (Format == EFI_IFR_STRING_LOWERCASE_HEX) Conversion = u"%lx";
  if (Format == EFI_IFR_STRING_UPPERCASE_HEX) Conversion = u"%lX";
  Stack.PushText(WideFormat(Conversion, Top.Number));
}

void EvalChangeCase(EFI_IFR_OPCODE Code, ValueStack& Stack) {
  PoolString Text = Stack.PopText();
  EFI_UNICODE_COLLATION_PROTOCOL* Collation = LocateUnicodeCollation();
  if (!Text || !Collation) return Stack.Fail(EFI_NOT_FOUND);
  (Code == EFI_IFR_TO_LOWER_OP ? Collation->StrLwr : Collation->StrUpr)(Collation, Text.Get());
  Stack.PushText(std::move(Text));
}

void EvalMatch(ValueStack& Stack) {
  const PoolString Text = Stack.PopText();
  const PoolString Pattern = Stack.PopText();
  EFI_UNICODE_COLLATION_PROTOCOL* Collation = LocateUnicodeCollation();
  if (!Text || !Pattern || !Collation) return Stack.Fail(EFI_NOT_FOUND);
  Stack.PushBoolean(Collation->MetaiMatch(Collation, Text.Get(), Pattern.Get()));
}

void EvalCatenate(ValueStack& Stack) {
  const PoolString Second = Stack.PopText();
  const PoolString First = Stack.PopText();
  Stack.PushText(JoinText({ViewOf(First), ViewOf(Second)}));
}

void EvalFind(UINT8 Format, ValueStack& Stack) {
  if (Format > EFI_IFR_FF_CASE_INSENSITIVE) return Stack.Fail(EFI_UNSUPPORTED);
  const UINT64 Start = Stack.PopInteger();
  const PoolString Wanted = Stack.PopText();
  const PoolString Text = Stack.PopText();

  const TextView Rest = Slice(ViewOf(Text), Start);
  const TextView Needle = ViewOf(Wanted);
  const auto Found = std::search(Rest.begin(), Rest.end(), Needle.begin(), Needle.end(), [Format](CHAR16 A, CHAR16 B) {
    return Format == EFI_IFR_FF_CASE_SENSITIVE ? A == B : ToUpperAscii(A) == ToUpperAscii(B);
  });
  Stack.PushNumber(Found == Rest.end() ? NotFound : Start + (Found - Rest.begin()));
}

void EvalMid(ValueStack& Stack) {
  const UINT64 Length = Stack.PopInteger();
  const UINT64 Start = Stack.PopInteger();
  Stack.PushText(DuplicateText(Slice(ViewOf(Stack.PopText()), Start, Length)));
}

void EvalToken(ValueStack& Stack) {
  UINT64 Index = Stack.PopInteger();
  const PoolString DelimiterText = Stack.PopText();
  const PoolString Text = Stack.PopText();

  const TextView Delimiter = ViewOf(DelimiterText);
  const auto TokenLength = [Delimiter](TextView Rest) {
    return Delimiter.empty() ? Rest.size() : std::min(Rest.find(Delimiter), Rest.size());
  };
  TextView Rest = ViewOf(Text);
  for (; Index > 0 && !Rest.empty(); --Index) Rest = Slice(Rest, TokenLength(Rest) + Delimiter.size());
  Stack.PushText(DuplicateText(Slice(Rest, 0, TokenLength(Rest))));
}

void EvalSpan(UINT8 Flags, ValueStack& Stack) {
  const UINT64 Start = Stack.PopInteger();
  const PoolString RangeText = Stack.PopText();
  const PoolString Text = Stack.PopText();

  const TextView Ranges = ViewOf(RangeText);
  const auto Counts = [&](CHAR16 Character) {
    for (UINTN Low = 0; Low + 1 < Ranges.size(); Low += 2) {
      const bool Inside = Character >= Ranges[Low] && Character <= Ranges[Low + 1];
      if (Inside == (Flags == EFI_IFR_FLAGS_FIRST_MATCHING)) return true;
    }
    return false;
  };
  const TextView Rest = Slice(ViewOf(Text), Start);
  if (Rest.empty()) return Stack.Fail(EFI_UNSUPPORTED);
  Stack.PushNumber(Start + (std::find_if(Rest.begin(), Rest.end(), Counts) - Rest.begin()));
}

}  // namespace

bool ApplyStringOperator(IfrOp Op, ValueStack& Stack) {
  switch (Op.Code()) {
    case EFI_IFR_TO_STRING_OP: EvalToString(Op.As<UINT8>(), Stack); break;
    case EFI_IFR_TO_LOWER_OP:
    case EFI_IFR_TO_UPPER_OP: EvalChangeCase(Op.Code(), Stack); break;
    case EFI_IFR_LENGTH_OP: Stack.PushNumber(ViewOf(Stack.PopText(EFI_INVALID_PARAMETER)).size()); break;
    case EFI_IFR_MATCH_OP: EvalMatch(Stack); break;
    case EFI_IFR_CATENATE_OP: EvalCatenate(Stack); break;
    case EFI_IFR_FIND_OP: EvalFind(Op.As<UINT8>(), Stack); break;
    case EFI_IFR_MID_OP: EvalMid(Stack); break;
    case EFI_IFR_TOKEN_OP: EvalToken(Stack); break;
    case EFI_IFR_SPAN_OP: EvalSpan(Op.As<UINT8>(), Stack); break;
    default: return false;
  }
  return true;
}
