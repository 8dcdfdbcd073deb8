#include "engine/lib/Strings.h"

#include <algorithm>

namespace {

template <class View>
PoolPtr<CHAR8> CopyAsAscii(View Text) {
  PoolPtr<CHAR8> Copy = AllocArray<CHAR8>(Text.size() + 1);
  if (Copy) std::copy(Text.begin(), Text.end(), Copy.Get());
  return Copy;
}

}  // namespace

PoolPtr<CHAR8> DuplicateAsciiString(std::string_view Text) { return CopyAsAscii(Text); }

PoolPtr<CHAR8> ConvertToAsciiString(const CHAR16* Text) { return CopyAsAscii(ViewOf(Text)); }

std::string_view TakeListEntry(std::string_view& List) {
  const std::string_view Entry{List.data(), std::min(List.find(';'), List.size())};
  List.remove_prefix(std::min(Entry.size() + 1, List.size()));
  return Entry;
}

std::optional<UINT8> HexDigitValue(CHAR16 Character) {
  const UINTN Value = TextView{u"0123456789abcdef"}.find(ToLowerAscii(Character));
  if (Value == TextView::npos) return std::nullopt;
  return Value;
}

UINT64 StringToNumber(const CHAR16* Text, NUMBER_BASE Base) {
  TextView Digits = ViewOf(Text);
  const bool Negative = Base == NUMBER_BASE::SignedDecimal && Digits.starts_with(u'-');
  if (Negative) Digits.remove_prefix(1);

  const UINT8 Radix = Base == NUMBER_BASE::Hexadecimal ? 16 : 10;
  UINT64 Value = 0;
  for (const CHAR16 Character : Digits) {
    const UINT8 Digit = HexDigitValue(Character).value_or(Radix);
    if (Digit >= Radix) break;
    Value = Value * Radix + Digit;
  }
  return Negative ? -Value : Value;
}
