#include "update/net/Ascii.h"

#include <algorithm>

#include "platform/base/Text.h"

AsciiSplit SplitAt(AsciiView Text, AsciiView Separator) {
  const UINTN Position = Text.find(Separator);
  if (Position == AsciiView::npos) return {Text, {}, false};
  const AsciiView Before{Text.data(), Position};
  Text.remove_prefix(Position + Separator.size());
  return {Before, Text, true};
}

AsciiView TrimBlanks(AsciiView Text) {
  const auto IsBlank = [](CHAR8 Char) { return Char == ' ' || Char == '\t' || Char == '\r' || Char == '\n'; };
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

bool SameIgnoringCase(AsciiView A, AsciiView B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                    [](CHAR8 Left, CHAR8 Right) { return ToLowerAscii(Left) == ToLowerAscii(Right); });
}

std::optional<UINT64> TakeDecimal(AsciiView& Text) {
  std::optional<UINT64> Number;
  for (; !Text.empty() && Text.front() >= '0' && Text.front() <= '9'; Text.remove_prefix(1)) {
    UINT64 Value;
    if (__builtin_mul_overflow(Number.value_or(0), 10, &Value)) return std::nullopt;
    if (__builtin_add_overflow(Value, Text.front() - '0', &Value)) return std::nullopt;
    Number = Value;
  }
  return Number;
}
