#include <gtest/gtest.h>

#include "engine/lib/ConfigHex.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/uefi/Hii.h"
#include "tests/host/Variables.h"

namespace {

using Host::Bytes;

TEST(ConfigHex, Decodes) {
  const std::tuple<decltype(&HexToNumberBuffer), const CHAR16*, Bytes> Cases[] = {
      {HexToNumberBuffer, u"1A2b&WIDTH", {0x2B, 0x1A}},
      {HexToNumberBuffer, u"ABC", {0xBC, 0x0A}},
      {HexToNumberBuffer, u"&12", {}},
      {HexToUnicodeBuffer, u"004A65e5", {'J', 0, 0xE5, 0x65}},
      {HexToUnicodeBuffer, u"004a6", {'J', 0, 6}},
  };
  for (const auto& [Decode, Text, Expected] : Cases) {
    ByteBuffer Value;
    ASSERT_TRUE(Value.Assign(Bytes(9, 0xFF)));
    EXPECT_EQ(Decode(Text, Value), EFI_SUCCESS);
    EXPECT_EQ(Host::ToBytes(Value.Span()), Expected);
  }
}

TEST(ConfigHex, Encodes) {
  EXPECT_EQ(ViewOf(BytesToConfigHex(Bytes{0x01, 0xAB})), u"01ab");
  EXPECT_EQ(ViewOf(UnicodeToConfigHex(u"J日")), u"004a65e5");
  const std::pair<Bytes, TextView> Values[] = {
      {{0x34, 0xA2}, u"A234"},
      {{'J', 0, 0, 0, 0, 0, 0, 1}, u"010000000000004A"},
      {{'J', 0, 0, 1, 0, 0, 'x', 0, 'x', 0}, u"004A0100"},
      {{'J', 0, 'K', 0, 'L', 0, 'M', 0, 'N'}, u"004A004B004C004D"},  // no terminator
  };
  for (const auto& [Value, Expected] : Values) EXPECT_EQ(ViewOf(ValueToConfigHex(Value)), Expected);
}

TEST(ConfigHex, SetBrowserDataAnswersWithTheNewValues) {
  static constexpr CHAR16 Current[] = u"OFFSET=0&WIDTH=1&VALUE=00&OFFSET=1&WIDTH=2&VALUE=0000";
  static std::u16string Stored;
  EFI_FORM_BROWSER2_PROTOCOL Browser{};
  struct Fake {
    static EFI_STATUS EFIAPI Callback(const EFI_FORM_BROWSER2_PROTOCOL*, UINTN* Size, EFI_STRING Data, BOOLEAN Retrieve,
                                      const EFI_GUID*, const CHAR16*) {
      if (!Retrieve) {
        Stored = Data;
      } else if (std::exchange(*Size, sizeof Current) < sizeof Current) {
        return EFI_BUFFER_TOO_SMALL;
      } else {
        memcpy(Data, Current, sizeof Current);
      }
      return EFI_SUCCESS;
    }
  };
  Browser.BrowserCallback = Fake::Callback;

  EXPECT_EQ(SetBrowserData(Bytes{1, 2, 3}, {}, u"Store"), EFI_NOT_FOUND);
  PublishProtocol(&Browser);
  EXPECT_EQ(SetBrowserData(Bytes{1, 2, 3}, {}, u"Store"), EFI_SUCCESS);
  EXPECT_TRUE(Stored.ends_with(u"&PATH=00&OFFSET=0&WIDTH=1&VALUE=01&OFFSET=1&WIDTH=2&VALUE=0302"));
}

}  // namespace
