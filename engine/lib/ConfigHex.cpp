#include "engine/lib/ConfigHex.h"

#include <algorithm>

#include "engine/lib/Strings.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Hii.h"

namespace {

constexpr UINTN DIGITS_PER_BYTE = 2;
constexpr UINTN DIGITS_PER_CHARACTER = DIGITS_PER_BYTE * sizeof(CHAR16);
constexpr UINTN BITS_PER_DIGIT = 4;
constexpr CHAR16 UPPER_CASE[] = u"0123456789ABCDEF";
constexpr CHAR16 LOWER_CASE[] = u"0123456789abcdef";

// Hex text is a row of numbers of one size: the whole value, a character or a byte each.
PoolString Encode(ByteView Data, UINTN NumberSize, const CHAR16* Digits) {
  PoolString Text = AllocArray<CHAR16>(DIGITS_PER_BYTE * Data.size() + 1);
  if (!Text) return nullptr;
  CHAR16* Next = Text.Get();
  for (UINTN Start = 0; Start < Data.size(); Start += NumberSize) {
    for (UINTN Index = Start + NumberSize; Index-- > Start;) {
      *Next++ = Digits[Data[Index] >> BITS_PER_DIGIT];
      *Next++ = Digits[Data[Index] & 0xF];
    }
  }
  return Text;
}

EFI_STATUS Decode(TextView Digits, UINTN DigitsPerNumber, ByteBuffer& Value) {
  Value.Truncate(0);
  if (!Value.Resize((Digits.size() + 1) / DIGITS_PER_BYTE)) return EFI_OUT_OF_RESOURCES;
  for (UINTN Start = 0; Start < Digits.size(); Start += DigitsPerNumber) {
    const UINTN End = std::min(Start + DigitsPerNumber, Digits.size());
    for (UINTN Place = Start; Place < End; ++Place) {
      const UINT8 Digit = *HexDigitValue(Digits[End - 1 - (Place - Start)]);
      Value[Place / DIGITS_PER_BYTE] |= Digit << (Place % DIGITS_PER_BYTE * BITS_PER_DIGIT);
    }
  }
  return EFI_SUCCESS;
}

TextView LeadingHexDigits(const CHAR16* Text) {
  UINTN Count = 0;
  while (Text && HexDigitValue(Text[Count])) ++Count;
  return {Text, Count};
}

// Up to the terminator, or to the last whole character when there is none.
ByteView CharactersOf(ByteView Data) {
  UINTN Size = 0;
  while (Size + sizeof(CHAR16) <= Data.size() && (Data[Size] != 0 || Data[Size + 1] != 0)) Size += sizeof(CHAR16);
  return Data.first(Size);
}

}  // namespace

EFI_STATUS HexToNumberBuffer(const CHAR16* Text, ByteBuffer& Value) {
  const TextView Digits = LeadingHexDigits(Text);
  return Decode(Digits, Digits.size(), Value);
}

EFI_STATUS HexToUnicodeBuffer(const CHAR16* Text, ByteBuffer& Value) {
  return Decode(LeadingHexDigits(Text), DIGITS_PER_CHARACTER, Value);
}

PoolString NumberBufferToHex(ByteView Data) { return Encode(Data, Data.size(), UPPER_CASE); }

PoolString ValueToConfigHex(ByteView Data) {
  if (Data.size() <= sizeof(UINT64)) return NumberBufferToHex(Data);
  return Encode(CharactersOf(Data), sizeof(CHAR16), UPPER_CASE);
}

PoolString UnicodeToConfigHex(const CHAR16* String) {
  return Encode(BytesAt(String, TextLength(String) * sizeof(CHAR16)), sizeof(CHAR16), LOWER_CASE);
}

PoolString BytesToConfigHex(ByteView Data) { return Encode(Data, 1, LOWER_CASE); }

void RemoveConfigValues(CHAR16* Config) {
  bool InValue = false;
  for (TextView Rest = Config; !Rest.empty(); Rest.remove_prefix(1)) {
    if (Rest.front() == u'&') InValue = Rest.starts_with(u"&VALUE=");
    if (!InValue) *Config++ = Rest.front();
  }
  *Config = 0;
}

EFI_STATUS SetBrowserData(ByteView Data, const EFI_GUID& VariableGuid, const CHAR16* VariableName) {
  // BlockToConfig wants a header but does not read it.
  constexpr TextView Header = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

  const auto Browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  const auto Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!Browser || !Routing) return EFI_NOT_FOUND;

  UINTN Size = 0;
  const EFI_STATUS Status = Browser->BrowserCallback(Browser, &Size, nullptr, true, &VariableGuid, VariableName);
  if (Status != EFI_BUFFER_TOO_SMALL) return Status;
  const PoolString Request = AllocArray<CHAR16>(Header.size() + Size / sizeof(CHAR16) + 1);
  if (!Request) return EFI_OUT_OF_RESOURCES;
  CHAR16* Elements = std::copy(Header.begin(), Header.end(), Request.Get());
  RETURN_IF_ERROR(Browser->BrowserCallback(Browser, &Size, Elements, true, &VariableGuid, VariableName));
  RemoveConfigValues(Request.Get());

  PoolString Response;
  EFI_STRING Progress;
  RETURN_IF_ERROR(Routing->BlockToConfig(Routing, Request.Get(), Data.data(), Data.size(), Response.Out(), &Progress));
  Size = TextSize(Response.Get());
  return Browser->BrowserCallback(Browser, &Size, Response.Get(), false, &VariableGuid, VariableName);
}
