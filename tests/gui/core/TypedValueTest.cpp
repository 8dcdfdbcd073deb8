/*
 * Checks the conversions between raw value bytes and text in both directions. Each table row holds
 * one input with its format and expected answer, and a failure prints the index of the row. For
 * display, the kind decides how the bytes are read, while the format picks the base of the digits.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/widgets/base/TypedValue.h"

namespace {

using enum DisplayFormat;

TEST(TypedValue, BecomesText) {
  // Parentheses make eight bytes of 0xFF, where braces would make two elements. Moment starts with
  // the year, low byte first: 0x07E8 is 2024.
  const std::vector<UINT8> Ones(8, 0xFF), Moment{0xE8, 0x07, 3, 5, 7, 5, 9};
  const struct {
    std::vector<UINT8> Bytes;
    VALUE_KIND Kind;
    DisplayFormat Format;
    const CHAR16* Text;
  } Cases[] = {
      {Ones, VALUE_KIND_UINT64, UnsignedDecimal, u"18446744073709551615"},
      {Ones, VALUE_KIND_UINT64, Hexadecimal, u"FFFFFFFFFFFFFFFF"},
      {Ones, VALUE_KIND_INT8, SignedDecimal, u"-1"},
      {Ones, VALUE_KIND_UINT8, SignedDecimal, u"255"},
      {Ones, VALUE_KIND_UINT16, Hexadecimal, u"FFFF"},
      {Ones, VALUE_KIND_UINT32, DisplayFormat{0x30}, u""},
      {{0, 0, 0, 0, 0, 0, 0, 0x80}, VALUE_KIND_INT64, SignedDecimal, u"-9223372036854775808"},
      {{0}, VALUE_KIND_UINT64, Hexadecimal, u"0"},
      {{2}, VALUE_KIND_BOOLEAN, SignedDecimal, u"1"},
      {Moment, VALUE_KIND_DATE, SignedDecimal, u"03/05/2024"},
      {Moment, VALUE_KIND_TIME, SignedDecimal, u"07:05:09"},
      {Moment, VALUE_KIND_SHORT_TIME, SignedDecimal, u"07:05"},
      {{'a', 0, 'b'}, VALUE_KIND_STRING, SignedDecimal, u"ab"},
      {{}, VALUE_KIND_PASSWORD, SignedDecimal, u""},
      {Ones, VALUE_KIND_ID_LIST, SignedDecimal, nullptr},
  };
  for (const auto& Case : Cases) {
    // The kind sets width and sign: the same eight bytes are -1 as INT8 but 255 as UINT8, even in
    // the signed format. The odd last byte of 'a', 0, 'b' still counts as a character.
    const PoolString Text = ValueToText(TypedValue::FromBytes(Case.Bytes), Case.Kind, Case.Format);
    // No text and empty text are different answers: an unknown format gives an empty string, an ID
    // list gives null.
    EXPECT_EQ(static_cast<bool>(Text), Case.Text != nullptr) << &Case - Cases;
    EXPECT_EQ(std::u16string{ViewOf(Text)}, std::u16string{ViewOf(Case.Text)});
  }
}

TEST(TypedValue, IsParsedFromText) {
  const struct {
    TextView Text;
    DisplayFormat Format;
    std::optional<INT64> Number;
  } Cases[] = {
      {u"1f", Hexadecimal, 31},
      {u"1g", Hexadecimal, {}},
      {u"", Hexadecimal, 0},
      {u"  -42", SignedDecimal, -42},
      {u"+7x9", UnsignedDecimal, 7},
      {u"", SignedDecimal, 0},
      {u"18446744073709551615", UnsignedDecimal, -1},
      {u"18446744073709551621", UnsignedDecimal, {}},
      {u"-9223372036854775808", SignedDecimal, INT64_MIN},
      {u"9223372036854775808", SignedDecimal, {}},
      {u"1", DisplayFormat{0x30}, {}},
  };
  for (const auto& Case : Cases) {
    // INT8 does not narrow the result, which is read as 64 bits, so the largest unsigned number
    // comes back as -1. 18446744073709551621 is 2^64 + 5 and must fail instead of wrapping to 5.
    // Decimal parsing stops at the first foreign character, so +7x9 is 7, whereas a bad
    // hexadecimal digit fails the whole text.
    const TypedValue Value = TextToValue(Case.Text, VALUE_KIND_INT8, Case.Format);
    EXPECT_EQ(Value ? std::optional{Value.As<INT64>()} : std::nullopt, Case.Number) << &Case - Cases;
  }
  EXPECT_TRUE(SameText(TextToValue(u"word", VALUE_KIND_PASSWORD, SignedDecimal).Text(), u"word"));
  EXPECT_FALSE(TextToValue(u"1", VALUE_KIND_BOOLEAN, SignedDecimal));
  EXPECT_FALSE(TextToValue(u"1", VALUE_KIND_STATIC_STRING, SignedDecimal));
}

TEST(TypedValue, DigitsAreCountedWithTheSignAndZeroHasNone) {
  EXPECT_EQ(CountDigits(-105, SignedDecimal), 4);
  EXPECT_EQ(CountDigits(255, Hexadecimal), 2);
  // ValueToText writes zero as "0", so this count is not the length of that text.
  EXPECT_EQ(CountDigits(0, UnsignedDecimal), 0);
}

}  // namespace
