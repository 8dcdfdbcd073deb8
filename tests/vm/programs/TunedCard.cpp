// Another driver's form, with a switch and a level in a buffer store that the driver keeps in a variable of its own and
// hands to the browser through configuration routing, as most drivers do.
#include "GuestForms.h"
#include "board/forms/FormSet.h"
#include "platform/base/Nvram.h"

namespace {

constexpr EFI_GUID Guid = "9C3E5A17-6D24-4F8B-B1A0-2E7D94C6F358"_guid;
constexpr CHAR16 VariableName[] = u"TunedCard";
constexpr EFI_VARSTORE_ID Store = 1;

struct [[gnu::packed]] CARD_SETTINGS {
  UINT8 Turbo;
  UINT8 Level;
};
constexpr CARD_SETTINGS Defaults{.Turbo = 0, .Level = 5};

Board::VendorPath gPath{Guid};

CARD_SETTINGS StoredSettings() { return ReadNvramValue<CARD_SETTINGS>(VariableName, Guid).value_or(Defaults); }

EFI_STATUS EFIAPI ExtractConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Request, EFI_STRING* Progress,
                                EFI_STRING* Results) {
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  const CARD_SETTINGS Settings = StoredSettings();
  return Routing->BlockToConfig(Routing, Request, reinterpret_cast<const UINT8*>(&Settings), sizeof Settings, Results,
                                Progress);
}

EFI_STATUS EFIAPI RouteConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Configuration,
                              EFI_STRING* Progress) {
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  CARD_SETTINGS Settings = StoredSettings();
  UINTN Size = sizeof Settings;
  RETURN_IF_ERROR(Routing->ConfigToBlock(Routing, Configuration, reinterpret_cast<UINT8*>(&Settings), &Size, Progress));
  return WriteNvramValue(VariableName, Guid, VARIABLE_NV_BS, Settings);
}

EFI_HII_CONFIG_ACCESS_PROTOCOL gConfigAccess{
    ExtractConfig, RouteConfig,
    [](const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, UINT8, EFI_IFR_TYPE_VALUE*,
       EFI_BROWSER_ACTION_REQUEST*) EFIAPI { return EFI_UNSUPPORTED; }};

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  using namespace Ifr;
  EFI_HANDLE Driver = nullptr;
  CHECK(InstallProtocol(Driver, &gPath.Vendor.Header) == EFI_SUCCESS);
  CHECK(InstallProtocol(Driver, &gConfigAccess) == EFI_SUCCESS);

  GuestForms Forms{Guid, Driver};
  const QUESTION Turbo{.Prompt = Forms.Text(u"Turbo"),
                       .Help = Forms.Text(u"Runs the tuned card at its top speed"),
                       .Id = 1,
                       .VarStore = Store,
                       .Offset = offsetof(CARD_SETTINGS, Turbo)};
  const QUESTION Level{.Prompt = Forms.Text(u"Level"),
                       .Help = Forms.Text(u"A level of the tuned card"),
                       .Id = 2,
                       .VarStore = Store,
                       .Offset = offsetof(CARD_SETTINGS, Level)};
  Forms.Publish(
      {.Guid = Guid, .Title = Forms.Text(u"Tuned card"), .Help = Forms.Text(u"The settings of the tuned card")},
      {VarStore(Store, Guid, "TunedCard", sizeof(CARD_SETTINGS)),
       Form(1, Forms.Text(u"Tuned card"), {CheckBox(Turbo), Numeric(Level, 1, {0, 50})})});
  return ChecksDone();
}
