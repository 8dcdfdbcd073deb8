#include "forms/values/ConfigStrings.h"

#include <algorithm>

#include "engine/lib/ConfigHex.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/lib/Strings.h"
#include "engine/variables/Variables.h"
#include "forms/browser/DriverCall.h"
#include "platform/base/DevicePath.h"

namespace {

// The one variable that is never written back to its driver.
constexpr EFI_GUID UndiDataGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;
constexpr CHAR16 UndiDataName[] = u"UndiNVData";

// Walks the "key=value" elements of a configuration string. The values stay in the string, ended by '&' or its end.
class ElementReader {
 public:
  explicit ElementReader(const CHAR16* Config) : Rest(ViewOf(Config)) {}

  // Moves on to the next element with exactly that key and gives its value; null when there is none.
  const CHAR16* Find(TextView Key) {
    while (!Rest.empty()) {
      const TextView Element{Rest.data(), std::min(Rest.find(u'&'), Rest.size())};
      Rest.remove_prefix(std::min(Element.size() + 1, Rest.size()));
      if (Element.size() > Key.size() && Element.starts_with(Key) && Element[Key.size()] == u'=') {
        return Element.data() + Key.size() + 1;
      }
    }
    return nullptr;
  }

  bool SkipHeader() { return Rest.starts_with(u"GUID=") && Find(u"NAME") && Find(u"PATH"); }

 private:
  TextView Rest;
};

// Shorter digits are padded; longer ones may only be zeroes.
EFI_STATUS DecodeValue(const CHAR16* Digits, bool AsText, ByteSpan Value) {
  ByteBuffer Decoded;
  RETURN_IF_ERROR(AsText ? HexToUnicodeBuffer(Digits, Decoded) : HexToNumberBuffer(Digits, Decoded));
  if (Decoded.Empty() && !AsText) return EFI_INVALID_PARAMETER;
  const UINTN Fitting = std::min(Decoded.Size(), Value.size());
  if (std::any_of(Decoded.begin() + Fitting, Decoded.end(), [](UINT8 Byte) { return Byte != 0; })) {
    return EFI_BAD_BUFFER_SIZE;
  }
  std::fill(Value.begin() + CopyBytes(Value, Decoded.Span()), Value.end(), 0);
  return EFI_SUCCESS;
}

// Block holds the variable's bytes from BlockOffset on. A second header starts the alternative values.
EFI_STATUS ApplyElements(ElementReader Elements, UINTN BlockOffset, ByteSpan Block) {
  EFI_STATUS Status = EFI_NOT_FOUND;
  const CHAR16* Alternatives = ElementReader{Elements}.Find(u"GUID");
  while (const CHAR16* OffsetDigits = Elements.Find(u"OFFSET")) {
    if (Alternatives && OffsetDigits > Alternatives) break;
    const CHAR16* WidthDigits = Elements.Find(u"WIDTH");
    const CHAR16* ValueDigits = Elements.Find(u"VALUE");
    if (!WidthDigits || !ValueDigits) return EFI_NOT_FOUND;

    const UINT64 Start = StringToNumber(OffsetDigits, NUMBER_BASE::Hexadecimal) - BlockOffset;
    const UINT64 Width = StringToNumber(WidthDigits, NUMBER_BASE::Hexadecimal);
    if (Start > Block.size() || Width > Block.size() - Start) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(Status = DecodeValue(ValueDigits, false, Block.subspan(Start, Width)));
  }
  return Status;
}

bool IsNameValue(const VARIABLE_DESCRIPTOR& Variable) { return Variable.Flags & VARIABLE_FLAG_NAME_VALUE; }

PoolString BlockRequest(const PoolString& Header, UINTN Offset, UINTN Width) {
  return WideFormat(u"%s&OFFSET=%lx&WIDTH=%lx", Header.Get(), Offset, Width);
}

// The value of one of the header's three elements, without its key.
TextView HeaderElement(TextView Header, TextView Key) {
  for (TextView Rest = Header; !Rest.empty();) {
    const TextView Element{Rest.data(), std::min(Rest.find(u'&'), Rest.size())};
    Rest.remove_prefix(std::min(Element.size() + 1, Rest.size()));
    if (Element.size() > Key.size() && Element.starts_with(Key) && Element[Key.size()] == u'=') {
      return Element.substr(Key.size() + 1);
    }
  }
  return {};
}

// Some drivers answer for a store of their form under a name of their own, and refuse the form's name: the
// platform's driver keeps the store that its form calls MainFormState as PlatformConfig. Asked for everything, such a
// driver names its stores; the one block of another name with this store's GUID and device path is the store.
// Gives the header by that name, or null.
PoolString DriversOwnHeader(const VARIABLE_DESCRIPTOR& Variable, TextView Header) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* Driver;
  if (EFI_ERROR(GetConfigAccess(Variable.HiiHandle, &Driver))) return {};
  EFI_STRING Progress = nullptr;
  EFI_STRING Answer = nullptr;
  const DriverCall Call{Variable.HiiHandle, VARIABLE_INDEX_SETUP};
  if (EFI_ERROR(Driver->ExtractConfig(Driver, nullptr, &Progress, &Answer))) return {};
  const PoolString Everything{Answer};

  const TextView Guid = HeaderElement(Header, u"GUID"), Path = HeaderElement(Header, u"PATH");
  PoolString Found;
  for (TextView Rest = ViewOf(Everything); !Rest.empty();) {
    const UINTN Next = std::min(Rest.find(u"&GUID=", 1), Rest.size());
    const TextView Block = Rest.substr(0, Next);
    Rest.remove_prefix(std::min(Next + 1, Rest.size()));
    const TextView Name = HeaderElement(Block, u"NAME");
    if (!Block.starts_with(u"GUID=") || HeaderElement(Block, u"ALTCFG").size() > 0) continue;
    if (HeaderElement(Block, u"GUID") != Guid || HeaderElement(Block, u"PATH") != Path || Name.empty()) continue;
    if (Found) return {};  // which of them, nobody can tell
    Found = JoinText({u"GUID=", Guid, u"&NAME=", Name, u"&PATH=", Path});
  }
  return Found;
}

// A request by the other name, for a driver that refused the form's.
PoolString RenamedRequest(const VARIABLE_DESCRIPTOR& Variable, const PoolString& Request) {
  const TextView Text = ViewOf(Request);
  const UINTN HeaderEnd = std::min(Text.find(u"&OFFSET="), Text.size());
  const PoolString Header = DriversOwnHeader(Variable, Text.substr(0, HeaderEnd));
  return Header ? JoinText({ViewOf(Header), Text.substr(HeaderEnd)}) : PoolString{};
}

// A name is asked of the driver itself, a block through the routing protocol.
EFI_STATUS RequestConfig(const VARIABLE_DESCRIPTOR& Variable, const PoolString& Request, PoolString& Results) {
  if (!Request) return EFI_OUT_OF_RESOURCES;
  const DriverCall Call{Variable.HiiHandle, VARIABLE_INDEX_SETUP};
  EFI_STRING Progress = nullptr;
  EFI_STRING Answer = nullptr;
  if (IsNameValue(Variable)) {
    EFI_HII_CONFIG_ACCESS_PROTOCOL* Driver;
    RETURN_IF_ERROR(GetConfigAccess(Variable.HiiHandle, &Driver));
    RETURN_IF_ERROR(Driver->ExtractConfig(Driver, Request.Get(), &Progress, &Answer));
  } else if (EFI_ERROR(gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, Request.Get(), &Progress, &Answer))) {
    const PoolString Renamed = RenamedRequest(Variable, Request);
    EFI_HII_CONFIG_ACCESS_PROTOCOL* Driver;
    if (!Renamed || EFI_ERROR(GetConfigAccess(Variable.HiiHandle, &Driver))) return EFI_NOT_FOUND;
    RETURN_IF_ERROR(Driver->ExtractConfig(Driver, Renamed.Get(), &Progress, &Answer));
  }
  Results.Reset(Answer);
  return EFI_SUCCESS;
}

EFI_STATUS RouteConfig(const PoolString& Config) {
  if (!Config) return EFI_OUT_OF_RESOURCES;
  const DriverCall Call;
  EFI_STRING Progress = nullptr;
  return gHiiConfigRouting->RouteConfig(gHiiConfigRouting, Config.Get(), &Progress);
}

// Tells whether a driver that refused the form's name took the configuration by its own.
bool RouteRenamedConfig(const VARIABLE_DESCRIPTOR& Variable, const PoolString& Config) {
  if (!Config) return false;
  const PoolString Renamed = RenamedRequest(Variable, Config);
  EFI_HII_CONFIG_ACCESS_PROTOCOL* Driver;
  if (!Renamed || EFI_ERROR(GetConfigAccess(Variable.HiiHandle, &Driver))) return false;
  const DriverCall Call;
  EFI_STRING Progress = nullptr;
  return !EFI_ERROR(Driver->RouteConfig(Driver, Renamed.Get(), &Progress));
}

}  // namespace

EFI_STATUS GetConfigHeader(const VARIABLE_DESCRIPTOR& Variable, PoolString& Header) {
  EFI_DEVICE_PATH_PROTOCOL* DevicePath;
  RETURN_IF_ERROR(GetHiiHandleDevicePath(Variable.HiiHandle, &DevicePath));
  const PoolString Guid = BytesToConfigHex(BytesOf(Variable.VendorGuid));
  const PoolString Name = UnicodeToConfigHex(Variable.Name);
  const PoolString Path = BytesToConfigHex(BytesAt(DevicePath, GetDevicePathLength(DevicePath)));
  if (!Guid || !Name || !Path) return EFI_OUT_OF_RESOURCES;
  Header = JoinText({u"GUID=", ViewOf(Guid), u"&NAME=", ViewOf(Name), u"&PATH=", ViewOf(Path)});
  return Header ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS ExtractVariableConfig(const VARIABLE_DESCRIPTOR& Variable, UINTN Offset, ByteSpan Value) {
  PoolString Header, Results;
  RETURN_IF_ERROR(GetConfigHeader(Variable, Header));
  const bool ByName = IsNameValue(Variable);
  const PoolString Request =
      ByName ? JoinText({ViewOf(Header), u"&", Variable.Name}) : BlockRequest(Header, Offset, Value.size());
  RETURN_IF_ERROR(RequestConfig(Variable, Request, Results));

  ElementReader Elements{Results.Get()};
  if (!Elements.SkipHeader()) return EFI_NOT_FOUND;
  std::fill(Value.begin(), Value.end(), 0);
  if (!ByName) return ApplyElements(Elements, Offset, Value);
  const CHAR16* Digits = Elements.Find(Variable.Name);
  return Digits ? DecodeValue(Digits, Value.size() > sizeof(UINT64), Value) : EFI_NOT_FOUND;
}

// Some drivers answer a write with success and keep less of it: a value that they have nowhere to put, say.
EFI_STATUS ConfirmKept(const VARIABLE_DESCRIPTOR& Variable, ByteView Routed) {
  ByteBuffer Kept;
  if (!Kept.Resize(Routed.size()) || EFI_ERROR(ExtractVariableConfig(Variable, 0, Kept.Span()))) return EFI_SUCCESS;
  return SameBytes(Kept.Span(), Routed) ? EFI_SUCCESS : EFI_WARN_WRITE_FAILURE;
}

EFI_STATUS RouteVariableConfig(const VARIABLE_DESCRIPTOR& Variable, ByteView Value) {
  if (Variable.VendorGuid == UndiDataGuid && SameText(Variable.Name, UndiDataName)) return EFI_SUCCESS;
  if (Variable.Flags & VARIABLE_FLAG_ABANDONED) return EFI_SUCCESS;
  PoolString Header;
  RETURN_IF_ERROR(GetConfigHeader(Variable, Header));

  const PoolString Digits = IsNameValue(Variable) ? ValueToConfigHex(Value) : NumberBufferToHex(Value);
  if (!Digits) return EFI_OUT_OF_RESOURCES;
  if (IsNameValue(Variable)) {
    RETURN_IF_ERROR(RouteConfig(JoinText({ViewOf(Header), u"&", Variable.Name, u"=", ViewOf(Digits), u"&"})));
  } else {
    const PoolString Request = BlockRequest(Header, 0, Value.size());
    const PoolString Config = Request ? JoinText({ViewOf(Request), u"&VALUE=", ViewOf(Digits)}) : nullptr;
    if (const EFI_STATUS Status = RouteConfig(Config); EFI_ERROR(Status)) {
      RETURN_IF_ERROR(RouteRenamedConfig(Variable, Config) ? EFI_SUCCESS : Status);
    }
  }
  return ConfirmKept(Variable, Value);
}

EFI_STATUS DescribeConfigBlock(const VARIABLE_DESCRIPTOR& Variable, ByteView Block, PoolString& Elements) {
  PoolString Header, Config;
  RETURN_IF_ERROR(GetConfigHeader(Variable, Header));
  const PoolString Request = BlockRequest(Header, 0, Block.size());
  if (!Request) return EFI_OUT_OF_RESOURCES;
  EFI_STRING Progress = nullptr;
  EFI_STRING Answer = nullptr;
  RETURN_IF_ERROR(gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, Request.Get(), Block.data(), Block.size(),
                                                   &Answer, &Progress));
  Config.Reset(Answer);

  TextView Tail = ViewOf(Config);
  Tail.remove_prefix(std::min(ViewOf(Header).size() + 1, Tail.size()));
  Elements = DuplicateText(Tail);
  return Elements ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS ApplyConfigElements(const CHAR16* Config, ByteSpan Block) {
  ElementReader Elements{Config};
  Elements.SkipHeader();
  return ApplyElements(Elements, 0, Block);
}

EFI_STATUS RouteActionQuestionConfig(const CONTROL_DESCRIPTOR& Control) {
  if (!Control.QuestionIfr) return EFI_UNSUPPORTED;
  const EFI_STRING_ID ConfigId = Control.QuestionIfr.As<EFI_IFR_ACTION>().QuestionConfig;
  if (Control.QuestionIfr.Code() != EFI_IFR_ACTION_OP || ConfigId == 0 || ConfigId == INVALID_STRING_ID)
    return EFI_SUCCESS;
  const PoolString Config = GetHiiString(Control.HiiHandle, ConfigId);
  return ViewOf(Config).empty() ? EFI_SUCCESS : RouteConfig(Config);
}
