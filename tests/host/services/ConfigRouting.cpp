// The HII Config Routing protocol. Written apart from the driver's own conversions, so that it checks them.
#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Ifr.h"
#include "tests/host/Paths.h"
#include "tests/host/services/Hii.h"

namespace Host {
namespace {

using Protocol = EFI_HII_CONFIG_ROUTING_PROTOCOL;
using Text = std::u16string_view;

constexpr Text HEX_DIGITS = u"0123456789abcdef";
constexpr Text NEXT_HEADER = u"&GUID=";

// Takes Key and the hex digits behind it off Rest, and gives their bytes, most significant first.
std::optional<Bytes> TakeField(Text& Rest, Text Key) {
  if (!Rest.starts_with(Key)) return std::nullopt;
  // Without a further '&' the length is huge, and substr cuts it at the end of the text.
  const Text Digits = Rest.substr(Key.size(), Rest.find(u'&', Key.size()) - Key.size());
  Bytes Value((Digits.size() + 1) / 2);
  for (UINTN Index = 0; Index < Digits.size(); ++Index) {
    const UINTN Digit = HEX_DIGITS.find(Digits[Index] >= u'A' ? Digits[Index] | (u'a' - u'A') : Digits[Index]);
    if (Digit == Text::npos) return std::nullopt;
    // An odd number of digits leaves the first byte with one digit: "123" gives 01 23, as if it
    // were "0123".
    UINT8& Byte = Value[(Index + Digits.size() % 2) / 2];
    Byte = Byte << 4 | Digit;
  }
  // Rest moves only here, so a field that fails leaves it where it was.
  Rest.remove_prefix(Key.size() + Digits.size());
  return Value;
}

std::optional<UINT32> TakeNumber(Text& Rest, Text Key) {
  const auto Digits = TakeField(Rest, Key);
  // TakeField accepts a key without digits, which suits an empty name or path but is no number.
  if (!Digits || Digits->empty()) return std::nullopt;
  UINT32 Number = 0;
  // Beyond eight digits only the lowest 32 bits remain.
  for (const UINT8 Byte : *Digits) Number = Number << 8 | Byte;
  return Number;
}

struct ConfigHeader {
  EFI_GUID Guid;
  std::u16string Name;
  Bytes Path;
};

std::optional<ConfigHeader> TakeHeader(Text& Rest) {
  // The declarators run from left to right, so the three fields must stand in this order in the
  // text.
  const auto Guid = TakeField(Rest, u"GUID="), Name = TakeField(Rest, u"&NAME="), Path = TakeField(Rest, u"&PATH=");
  if (!Guid || !Name || !Path) return std::nullopt;
  ConfigHeader Header{ByteReader{*Guid}.Read<EFI_GUID>(), {}, *Path};
  // Each character of the name takes four digits, the high byte first: "00410042" is "AB".
  for (ByteReader Reader{*Name}; !Reader.Empty();) Header.Name += Reader.BigU16();
  return Header;
}

// Rest is a tail of the caller's terminated string, so its start serves as a string of its own. At
// the end it points to the terminator.
EFI_STRING PlaceOf(Text Rest) { return const_cast<EFI_STRING>(Rest.data()); }

EFI_STATUS EFIAPI BlockToConfig(const Protocol*, const CHAR16* Request, const UINT8* Block, UINTN BlockSize,
                                EFI_STRING* Config, EFI_STRING* Progress) {
  if (!Request || !Block || !Config || !Progress) return EFI_INVALID_PARAMETER;
  Text Rest = Request;
  *Progress = PlaceOf(Rest);
  *Config = nullptr;
  if (!TakeHeader(Rest)) return EFI_INVALID_PARAMETER;
  // The answer repeats the header exactly as the request spelled it. A request of a header alone
  // is answered with just that.
  std::u16string Answer{Request, Rest.data()};
  while (!Rest.empty()) {
    *Progress = PlaceOf(Rest);
    const auto Offset = TakeNumber(Rest, u"&OFFSET="), Width = TakeNumber(Rest, u"&WIDTH=");
    // Progress still points at the '&' of the element that could not be read.
    if (!Offset || !Width) return EFI_INVALID_PARAMETER;
    // Widened before the addition, as two 32-bit numbers could wrap around and pass the check.
    if (UINTN{*Offset} + *Width > BlockSize) return EFI_DEVICE_ERROR;
    Answer.append(*Progress, PlaceOf(Rest)).append(u"&VALUE=");
    // Runs from the last byte down, because the block is little-endian and the text has the most
    // significant digit first: the bytes 34 12 become "1234".
    for (UINTN Index = UINTN{*Offset} + *Width; Index-- > *Offset;)
      Answer += {HEX_DIGITS[Block[Index] >> 4], HEX_DIGITS[Block[Index] & 0xF]};
  }
  *Config = CopyToPool(Answer);
  *Progress = PlaceOf(Rest);
  return *Config ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

// On success *BlockSize is the index of the last byte written, as the UEFI specification has it.
EFI_STATUS EFIAPI ConfigToBlock(const Protocol*, const CHAR16* Response, UINT8* Block, UINTN* BlockSize,
                                EFI_STRING* Progress) {
  if (!Response || !BlockSize || !Progress) return EFI_INVALID_PARAMETER;
  Text Rest = Response;
  *Progress = PlaceOf(Rest);
  // Unlike BlockToConfig, this needs at least one element behind the header.
  if (!TakeHeader(Rest) || Rest.empty()) return EFI_INVALID_PARAMETER;
  UINTN Needed = 0;
  while (!Rest.empty()) {
    *Progress = PlaceOf(Rest);
    const auto Offset = TakeNumber(Rest, u"&OFFSET="), Width = TakeNumber(Rest, u"&WIDTH=");
    auto Value = TakeField(Rest, u"&VALUE=");
    if (!Offset || !Width || !Value) return EFI_INVALID_PARAMETER;
    Needed = std::max(Needed, UINTN{*Offset} + *Width);
    // An element that does not fit is passed over but has been counted in Needed, so the caller
    // learns the full size. The elements that do fit are written even if the call fails in the
    // end.
    if (!Block || UINTN{*Offset} + *Width > *BlockSize) continue;
    std::ranges::reverse(*Value);
    // Must follow the reversal, so that zeros are added, or bytes cut, at the most significant
    // end: "1234" with a width of 4 becomes 34 12 00 00.
    Value->resize(*Width);
    CopyBytes({Block + *Offset, *Width}, *Value);
  }
  *Progress = PlaceOf(Rest);
  // Compares the size the caller gave, while *BlockSize already takes the needed one. If the last
  // element ends at 6 in a block of 8, *BlockSize is 6 here and 5 after the next statement.
  if (std::exchange(*BlockSize, Needed) < Needed) return Block ? EFI_BUFFER_TOO_SMALL : EFI_INVALID_PARAMETER;
  *BlockSize = Needed - 1;
  return EFI_SUCCESS;
}

std::optional<EFI_IFR_VARSTORE_EFI> FindEfiStore(const RegisteredList& List, const ConfigHeader& Header) {
  for (const Bytes& Package : List.Packages) {
    if (PackageType(Package) != EFI_HII_PACKAGE_FORMS) continue;
    ByteReader Ops{Package};
    for (Ops.Skip(sizeof(EFI_HII_PACKAGE_HEADER)); !Ops.Empty();) {
      const auto Op = Ops.Read<EFI_IFR_OP_HEADER>();
      // Length counts the opcode's own header, which has been read already.
      ByteReader Body = Ops.Sub(Op.Length - sizeof Op);
      if (Op.OpCode != EFI_IFR_VARSTORE_EFI_OP) continue;
      const auto Store = Body.Read<EFI_IFR_VARSTORE_EFI>();
      // The form holds the name in single bytes, the header in UTF-16, so it is widened for the
      // comparison.
      std::u16string Name;
      while (const UINT8 Char = Body.U8()) Name += Char;
      if (Store.Guid == Header.Guid && Name == Header.Name) return Store;
    }
  }
  return std::nullopt;
}

// Who answers for one header: an EFI variable, or else a driver.
struct Owner {
  ConfigHeader Header;
  std::optional<EFI_IFR_VARSTORE_EFI> Store;
  const EFI_HII_CONFIG_ACCESS_PROTOCOL* Access = nullptr;
};

EFI_STATUS FindOwner(Text Request, Owner& Found) {
  const auto Header = TakeHeader(Request);
  if (!Header) return EFI_INVALID_PARAMETER;
  Found.Header = *Header;
  // Goes through all lists, since one driver may have registered several and the variable store
  // may be in any of them. The first store found is kept.
  for (const auto& [Handle, List] : RegisteredLists()) {
    // An empty path is refused first, or it would match a driver for which PathOf gives nothing.
    if (Header->Path.empty() || PathOf(List.Driver) != Header->Path) continue;
    Found.Access = ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(List.Driver);
    if (!Found.Store) Found.Store = FindEfiStore(List, *Header);
  }
  return Found.Store || Found.Access ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS ReadStore(const Owner& From, Bytes& Data) {
  UINTN Size = 0;
  // Asks for the size with no buffer. EFI_BUFFER_TOO_SMALL is thus the good answer, and any other,
  // such as EFI_NOT_FOUND, goes to the caller.
  const EFI_STATUS Status = gRT->GetVariable(From.Header.Name.c_str(), &From.Header.Guid, nullptr, &Size, nullptr);
  if (Status != EFI_BUFFER_TOO_SMALL) return Status;
  Data.resize(Size);
  return gRT->GetVariable(From.Header.Name.c_str(), &From.Header.Guid, nullptr, &Size, Data.data());
}

// Calls Serve with the owner and the text of each header and what follows it.
template <class Function>
EFI_STATUS ForEachRequest(const CHAR16* Requests, EFI_STRING* Progress, Function Serve) {
  if (!Requests || !Progress) return EFI_INVALID_PARAMETER;
  // The step at the end of a round skips the '&' in front of the next "GUID=", so that each
  // request starts with its header.
  for (Text Rest = Requests;; Rest.remove_prefix(1)) {
    *Progress = PlaceOf(Rest);
    // A copy, because Serve needs a terminated string that ends before the next header.
    const std::u16string Request{Rest.substr(0, Rest.find(NEXT_HEADER))};
    Owner Found;
    // On failure Progress stays at the start of the header at fault. Requests before it have been
    // served and are not undone.
    RETURN_IF_ERROR(FindOwner(Request, Found));
    RETURN_IF_ERROR(Serve(Found, Request.c_str()));
    Rest.remove_prefix(Request.size());
    *Progress = PlaceOf(Rest);
    if (Rest.empty()) return EFI_SUCCESS;
  }
}

EFI_STATUS EFIAPI ExtractConfig(const Protocol* This, const CHAR16* Requests, EFI_STRING* Progress,
                                EFI_STRING* Results) {
  if (!Results) return EFI_INVALID_PARAMETER;
  *Results = nullptr;
  std::u16string Answers;
  const auto Extract = [&](const Owner& From, const CHAR16* Request) {
    // Points into the copy made by ForEachRequest, so it is not handed on. Progress names a whole
    // request instead.
    EFI_STRING Reached;
    PoolString Answer;
    if (Bytes Data; From.Store) {
      RETURN_IF_ERROR(ReadStore(From, Data));
      RETURN_IF_ERROR(BlockToConfig(This, Request, Data.data(), Data.size(), Answer.Out(), &Reached));
    } else {
      RETURN_IF_ERROR(From.Access->ExtractConfig(From.Access, Request, &Reached, Answer.Out()));
    }
    // A driver may succeed without an answer, which must not leave a stray '&' in the result.
    if (Answer) Answers.append(Answers.empty() ? u"" : u"&").append(Answer.Get());
    return EFI_SUCCESS;
  };
  // If one request fails, the answers gathered so far are dropped and *Results stays null.
  RETURN_IF_ERROR(ForEachRequest(Requests, Progress, Extract));
  *Results = CopyToPool(Answers);
  return *Results ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI RouteConfig(const Protocol* This, const CHAR16* Configuration, EFI_STRING* Progress) {
  return ForEachRequest(Configuration, Progress, [This](const Owner& To, const CHAR16* Response) {
    EFI_STRING Reached;
    if (!To.Store) return To.Access->RouteConfig(To.Access, Response, &Reached);
    Bytes Data;
    // Starts from the present contents, so bytes that the response does not name keep their
    // values. It also means that a variable must exist before it can be routed to.
    RETURN_IF_ERROR(ReadStore(To, Data));
    UINTN Size = Data.size();
    RETURN_IF_ERROR(ConfigToBlock(This, Response, Data.data(), &Size, &Reached));
    // ConfigToBlock has changed Size to an index, so the length comes from Data. The attributes
    // are those that the form declares.
    return gRT->SetVariable(To.Header.Name.c_str(), &To.Header.Guid, To.Store->Attributes, Data.size(), Data.data());
  });
}

Protocol gRouting{.ExtractConfig = ExtractConfig,
                  .RouteConfig = RouteConfig,
                  .BlockToConfig = BlockToConfig,
                  .ConfigToBlock = ConfigToBlock};

}  // namespace

void InstallConfigRouting() { Install(nullptr, &gRouting); }

}  // namespace Host
