#include <gtest/gtest.h>

#include "engine/lib/Print.h"
#include "engine/lib/Strings.h"

namespace {

template <class... T>
std::u16string Printed(const CHAR16* Format, const T&... Arguments) {
  return WideFormat(Format, Arguments...).Get();
}

TEST(Print, Conversions) {
  const EFI_GUID Guid = "0A91B1E1-06C7-4ADC-0BEB-1C2CA1729E0F"_guid;
  const std::pair<std::u16string, std::u16string> Cases[] = {
      {Printed(u"%s %a %S %c 100%%", u"é", "a", "b", u'日'), u"é a b 日 100%"},
      {Printed(u"[%5d] [%05d] [%*i] [%1d]", -12, -12, 3, 7, 345), u"[  -12] [-0012] [  7] [345]"},
      {Printed(u"%d %x %ld", 0x1FFFFFFFF, -1, INT64_MIN), u"-1 ffffffff -9223372036854775808"},
      {Printed(u"Boot%04X %lx", 0xAB, 0x123456789A), u"Boot00AB 123456789a"},
      {Printed(u"%g %G", &Guid, &Guid), u"0a91b1e1-06c7-4adc-0beb-1c2ca1729e0f 0A91B1E1-06C7-4ADC-0BEB-1C2CA1729E0F"},
      {Printed(u"%r %r %r", EFI_SUCCESS, EFI_NOT_FOUND, EFI_END_OF_MEDIA),
       u"EFI_SUCCESS EFI_NOT_FOUND EFI_END_OF_MEDIA"},
      {Printed(u"%r %r", 0xC000000000000002, EFI_END_OF_FILE), u"EFI_DBE_BOF Status Code(1F)"},
      {Printed(u"%04q %lu %"), u"q lu "},
      // Other drivers' prompts serve as formats, and may ask for anything.
      {Printed(u"%s|%g|%s|%d", 1, 2), u"|||0"},
  };
  for (const auto& [Actual, Expected] : Cases) EXPECT_EQ(Actual, Expected);
}

TEST(Print, StopsAtTheEndOfTheBuffer) {
  CHAR16 Buffer[5];
  EXPECT_EQ(WideSPrint(Buffer, u"%s", u"0123456789"), 4u);
  EXPECT_EQ(ViewOf(Buffer), u"0123");
  EXPECT_EQ(WideSPrint(Buffer, u"%*d", -1, 1), 4u);
  EXPECT_EQ(WideSPrint(Buffer, 1, u"text"), 0u);
  EXPECT_EQ(Buffer[0], 0);
  EXPECT_EQ(WideSPrint(nullptr, 5, u"text"), ~UINTN{0});
}

TEST(StringToNumber, StopsAtTheFirstOtherCharacter) {
  using enum NUMBER_BASE;
  const std::tuple<const CHAR16*, NUMBER_BASE, UINT64> Cases[] = {
      {u"120a", Decimal, 120}, {u"-5", Decimal, 0}, {u"fA9g1", Hexadecimal, 0xFA9}, {u"-42 ", SignedDecimal, -42}};
  for (const auto& [Text, Base, Expected] : Cases) EXPECT_EQ(StringToNumber(Text, Base), Expected);
}

}  // namespace
