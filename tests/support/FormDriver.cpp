#include "tests/support/FormDriver.h"

#include "engine/lib/ConfigHex.h"
#include "engine/lib/Print.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "tests/host/Paths.h"

namespace Host {
namespace {

// Up to and including the '&' after the path.
std::u16string HeaderOf(const std::u16string& Config) {
  return Config.substr(0, Config.find(u'&', Config.find(u"PATH=")) + 1);
}

}  // namespace

FormDriver::FormDriver(UINT16 Number)
    : EFI_HII_CONFIG_ACCESS_PROTOCOL{Extract, Route, Call},
      FormSet{.Guid = {0xF0F0F0F0, Number, 0, {}}},
      Device(AddDevice(MakePath({VendorNode(FormSet.Guid)}))) {
  InstallProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(Device, this);
}

EFI_STRING_ID FormDriver::Text(const std::u16string& String) {
  const EFI_STRING_ID Id = Strings.size() + 1;
  Strings[Id] = String;
  return Id;
}

void FormDriver::Publish(const Ifr::Ops& Forms) {
  const ByteBuffer List = Ifr::PackageList(
      FormSet.Guid, Ifr::FormSet(FormSet, {Ifr::VarStore(DataStore, FormSet.Guid, "Data", Data.size()), Forms}),
      StringPackage("en-US", Strings));
  if (Handle) return UpdatePackageList(Handle, List.Span());
  Handle = AddPackageList(List.Span(), Device);
}

void FormDriver::Withdraw() { RemovePackageList(std::exchange(Handle, nullptr)); }

FormDriver& FormDriver::Of(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This) {
  return const_cast<FormDriver&>(static_cast<const FormDriver&>(*This));
}

bool FormDriver::NamesData(const std::u16string& Config) {
  if (!OwnName) return true;
  const std::u16string Header = HeaderOf(Config);
  const UINTN Name = Header.find(u"&NAME="), Path = Header.find(u"&PATH=");
  const PoolString Own = UnicodeToConfigHex(OwnName->c_str());
  OwnHeader = Header.substr(0, Name) + u"&NAME=" + Own.Get() + Header.substr(Path, Header.size() - Path - 1);
  return Header.substr(Name + 6, Path - Name - 6) == Own.Get();
}

EFI_STATUS FormDriver::Extract(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Request, EFI_STRING* Progress,
                               EFI_STRING* Results) {
  FormDriver& Driver = Of(This);
  if (!Request && Driver.OwnHeader.empty()) return EFI_NOT_FOUND;  // it does not list its stores
  const std::u16string Asked =
      Request ? std::u16string{Request}
              : Driver.OwnHeader + u"&OFFSET=0&WIDTH=" + WideFormat(u"%lx", Driver.Data.size()).Get();
  if (!Driver.NamesData(Asked)) return EFI_NOT_FOUND;
  Request = Asked.c_str();
  Driver.LastRequest = Request + HeaderOf(Request).size();
  if (Driver.Answer) {
    *Progress = const_cast<CHAR16*>(Request) + TextLength(Request);
    *Results = DuplicateText(HeaderOf(Request) + *Driver.Answer).Release();
    return *Results ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return Routing->BlockToConfig(Routing, Request, Driver.Data.data(), Driver.Data.size(), Results, Progress);
}

EFI_STATUS FormDriver::Route(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Config, EFI_STRING* Progress) {
  FormDriver& Driver = Of(This);
  if (!Driver.NamesData(Config)) return EFI_NOT_FOUND;
  Driver.LastWrite = Driver.LastRequest = Config + HeaderOf(Config).size();
  ++Driver.WriteCount;
  *Progress = const_cast<CHAR16*>(Config) + TextLength(Config);
  if (Driver.Answer || EFI_ERROR(Driver.WriteStatus)) return Driver.WriteStatus;
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  UINTN Size = Driver.Data.size();
  const Bytes Before = Driver.Data;
  const EFI_STATUS Status = Routing->ConfigToBlock(Routing, Config, Driver.Data.data(), &Size, Progress);
  for (const UINTN Dropped : Driver.Drops) Driver.Data[Dropped] = Before[Dropped];
  Driver.OnWrite();
  return Status;
}

EFI_STATUS FormDriver::Call(const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, EFI_BROWSER_ACTION Action,
                            EFI_QUESTION_ID QuestionId, UINT8 Type, EFI_IFR_TYPE_VALUE* Value,
                            EFI_BROWSER_ACTION_REQUEST* Request) {
  return Of(This).OnCallback({Action, QuestionId, Type, *Value, *Request});
}

EFI_STATUS FormDriver::SetThroughBrowser(std::u16string Elements) {
  const auto* Browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  UINTN Size = (Elements.size() + 1) * sizeof(CHAR16);
  return Browser->BrowserCallback(Browser, &Size, Elements.data(), false, nullptr, nullptr);
}

}  // namespace Host
