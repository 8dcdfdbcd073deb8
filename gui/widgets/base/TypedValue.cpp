#include "gui/widgets/base/TypedValue.h"

#include "engine/input/Actions.h"
#include "engine/lib/Print.h"
#include "engine/lib/Strings.h"

namespace {

constexpr UINT32 DECIMAL = 10, HEXADECIMAL = 16;

// The longest text of a number: 20 digits, or 19 and a sign.
constexpr UINTN MAX_NUMBER_LENGTH = 20;

class NumberText {
 public:
  // Empty for a format that is none of the three, and for 0.
  NumberText(INT64 Number, DisplayFormat Format) {
    if (!IsKnown(Format)) return;
    const bool Negative = Format == DisplayFormat::SignedDecimal && Number < 0;
    const UINT32 Base = Format == DisplayFormat::Hexadecimal ? HEXADECIMAL : DECIMAL;
    UINT64 Rest = static_cast<UINT64>(Number);
    for (Rest = Negative ? 0 - Rest : Rest; Rest != 0; Rest /= Base) Chars[--First] = u"0123456789ABCDEF"[Rest % Base];
    if (Negative) Chars[--First] = u'-';
  }

  static bool IsKnown(DisplayFormat Format) {
    using enum DisplayFormat;
    return Format == SignedDecimal || Format == UnsignedDecimal || Format == Hexadecimal;
  }

  TextView View() const { return {Chars + First, MAX_NUMBER_LENGTH - First}; }

 private:
  CHAR16 Chars[MAX_NUMBER_LENGTH] = {};
  UINTN First = MAX_NUMBER_LENGTH;
};

std::optional<UINT64> ParseHexadecimal(TextView Text) {
  UINT64 Number = 0;
  for (const CHAR16 Char : Text) {
    const std::optional<UINT8> Digit = HexDigitValue(Char);
    if (!Digit) return std::nullopt;
    Number = Number * HEXADECIMAL + *Digit;
  }
  return Number;
}

// Reads up to the first character that is no digit. A number that would wrap into another is refused.
std::optional<UINT64> ParseDecimal(TextView Text, bool Signed) {
  Text.remove_prefix(std::min(Text.find_first_not_of(u" \t\n\v\f\r"), Text.size()));
  const bool Negative = Text.starts_with(u'-');
  if (Negative || Text.starts_with(u'+')) Text.remove_prefix(1);

  UINT64 Number = 0;
  for (; !Text.empty() && IsAsciiDigit(Text.front()); Text.remove_prefix(1)) {
    if (__builtin_mul_overflow(Number, DECIMAL, &Number)) return std::nullopt;
    if (__builtin_add_overflow(Number, Text.front() - u'0', &Number)) return std::nullopt;
  }
  if (Signed && Number > UINT64{INT64_MAX} + Negative) return std::nullopt;
  return Negative ? 0 - Number : Number;
}

}  // namespace

TypedValue& TypedValue::operator=(TypedValue&& Other) {
  TypedValue Taken{std::move(Other)};
  Storage.Swap(Taken.Storage);
  return *this;
}

TypedValue TypedValue::FromBytes(ByteView Bytes) {
  TypedValue Value;
  if (Value.Storage.Resize(Bytes.size() + TERMINATOR_SIZE)) CopyBytes(Value.Storage.Span(), Bytes);
  return Value;
}

std::span<const UINT16> TypedValue::Ids() const {
  return {reinterpret_cast<const UINT16*>(Storage.Data()), Bytes().size() / sizeof(UINT16)};
}

std::optional<INT64> ReadInteger(const TypedValue& Value, VALUE_KIND Kind) {
  switch (Kind) {
    case VALUE_KIND_UINT8: return Value.As<UINT8>();
    case VALUE_KIND_UINT16: return Value.As<UINT16>();
    case VALUE_KIND_UINT32: return Value.As<UINT32>();
    case VALUE_KIND_INT8: return Value.As<INT8>();
    case VALUE_KIND_INT16: return Value.As<INT16>();
    case VALUE_KIND_INT32: return Value.As<INT32>();
    case VALUE_KIND_UINT64:
    case VALUE_KIND_INT64: return Value.As<INT64>();
    default: return std::nullopt;
  }
}

PoolString IntegerToText(INT64 Number, DisplayFormat Format) {
  if (Number == 0 && NumberText::IsKnown(Format)) return DuplicateText(u"0");
  return DuplicateText(NumberText{Number, Format}.View());
}

UINT16 CountDigits(INT64 Number, DisplayFormat Format) { return NumberText{Number, Format}.View().size(); }

PoolString TimeToText(const EFI_TIME& Time, VALUE_KIND Kind) {
  switch (Kind) {
    case VALUE_KIND_DATE: return WideFormat(u"%02d/%02d/%04d", Time.Month, Time.Day, Time.Year);
    case VALUE_KIND_TIME: return WideFormat(u"%02d:%02d:%02d", Time.Hour, Time.Minute, Time.Second);
    case VALUE_KIND_SHORT_TIME: return WideFormat(u"%02d:%02d", Time.Hour, Time.Minute);
    default: return nullptr;
  }
}

PoolString ValueToText(const TypedValue& Value, VALUE_KIND Kind, DisplayFormat Format) {
  if (!Value) return nullptr;
  if (const std::optional<INT64> Number = ReadInteger(Value, Kind)) return IntegerToText(*Number, Format);
  switch (Kind) {
    case VALUE_KIND_STRING:
    case VALUE_KIND_OPTION:
    case VALUE_KIND_PASSWORD:
    case VALUE_KIND_STATIC_STRING: return DuplicateText(Value.Text());
    case VALUE_KIND_BOOLEAN: return DuplicateText(Value.As<UINT8>() != 0 ? u"1" : u"0");
    default: return TimeToText(Value.As<EFI_TIME>(), Kind);
  }
}

std::optional<UINT64> TextToInteger(TextView Text, DisplayFormat Format) {
  if (!NumberText::IsKnown(Format)) return std::nullopt;
  if (Format == DisplayFormat::Hexadecimal) return ParseHexadecimal(Text);
  return ParseDecimal(Text, Format == DisplayFormat::SignedDecimal);
}

TypedValue TextToValue(TextView Text, VALUE_KIND Kind, DisplayFormat Format) {
  if (Kind == VALUE_KIND_STRING || Kind == VALUE_KIND_OPTION || Kind == VALUE_KIND_PASSWORD) {
    return TypedValue::FromText(Text);
  }
  const std::optional<UINT64> Number = IsIntegerKind(Kind) ? TextToInteger(Text, Format) : std::nullopt;
  return Number ? TypedValue::FromNumber(*Number) : TypedValue{};
}
