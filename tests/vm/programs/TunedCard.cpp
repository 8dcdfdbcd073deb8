// Another driver's form, with a switch and a level in a buffer store that the driver keeps in a variable of its own and
// hands to the browser through configuration routing, as most drivers do. A form of tools below it has a second store,
// whose driver acts on its own: Boost is stored at once when it is switched, and raises the card's level; a serial
// number is taken when the user commits it, written elsewhere, and cleared.
#include "GuestForms.h"
#include "board/forms/FormSet.h"
#include "platform/base/Nvram.h"
#include "platform/base/Text.h"

namespace {

constexpr EFI_GUID Guid = "9C3E5A17-6D24-4F8B-B1A0-2E7D94C6F358"_guid;
constexpr CHAR16 VariableName[] = u"TunedCard";
constexpr CHAR16 ToolsName[] = u"TunedCardTools", SerialName[] = u"TunedCardSerial";
constexpr EFI_VARSTORE_ID Store = 1, ToolsStore = 2;
constexpr EFI_QUESTION_ID BOOST = 3, COMMIT = 5;
constexpr UINT8 BOOSTED_LEVEL = 9;

struct [[gnu::packed]] CARD_SETTINGS {
  UINT8 Turbo;
  UINT8 Level;
};
constexpr CARD_SETTINGS Defaults{.Turbo = 0, .Level = 5};

struct [[gnu::packed]] CARD_TOOLS {
  UINT8 Boost;
  UINT8 Serial;  // 0 when none waits to be committed
  UINT8 Commit;
};

Board::VendorPath gPath{Guid};

CARD_SETTINGS StoredSettings() { return ReadNvramValue<CARD_SETTINGS>(VariableName, Guid).value_or(Defaults); }
CARD_TOOLS StoredTools() { return ReadNvramValue<CARD_TOOLS>(ToolsName, Guid).value_or(CARD_TOOLS{}); }

// Whether the request names the tools' store: its name, spelt as a header spells it.
bool IsForTools(const CHAR16* Request) {
  CHAR16 Spelt[4 * std::size(ToolsName) + 8] = u"NAME=";
  CHAR16* At = Spelt + 5;
  for (const CHAR16 Letter : TextView{ToolsName}) {
    for (int Shift = 12; Shift >= 0; Shift -= 4) *At++ = u"0123456789abcdef"[(Letter >> Shift) & 0xF];
  }
  *At = u'&';
  const TextView Wanted{Spelt};
  for (const CHAR16* From = Request; From && *From; ++From) {
    if (TextView{From}.substr(0, Wanted.size()) == Wanted) return true;
  }
  return false;
}

template <class Settings>
EFI_STATUS Answer(const CHAR16* Request, const Settings& Stored, EFI_STRING* Progress, EFI_STRING* Results) {
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return Routing->BlockToConfig(Routing, Request, reinterpret_cast<const UINT8*>(&Stored), sizeof Stored, Results,
                                Progress);
}

template <class Settings>
EFI_STATUS Take(const CHAR16* Configuration, Settings& Stored, EFI_STRING* Progress) {
  const auto* Routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  UINTN Size = sizeof Stored;
  return Routing->ConfigToBlock(Routing, Configuration, reinterpret_cast<UINT8*>(&Stored), &Size, Progress);
}

EFI_STATUS EFIAPI ExtractConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Request, EFI_STRING* Progress,
                                EFI_STRING* Results) {
  if (IsForTools(Request)) return Answer(Request, StoredTools(), Progress, Results);
  return Answer(Request, StoredSettings(), Progress, Results);
}

EFI_STATUS EFIAPI RouteConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* Configuration,
                              EFI_STRING* Progress) {
  if (IsForTools(Configuration)) {
    CARD_TOOLS Tools = StoredTools();
    RETURN_IF_ERROR(Take(Configuration, Tools, Progress));
    if (Tools.Serial != 0) WriteNvramValue(SerialName, Guid, VARIABLE_NV_BS, Tools.Serial);
    Tools.Serial = Tools.Commit = 0;
    return WriteNvramValue(ToolsName, Guid, VARIABLE_NV_BS, Tools);
  }
  CARD_SETTINGS Settings = StoredSettings();
  RETURN_IF_ERROR(Take(Configuration, Settings, Progress));
  return WriteNvramValue(VariableName, Guid, VARIABLE_NV_BS, Settings);
}

EFI_STATUS EFIAPI Callback(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID Question,
                           UINT8, EFI_IFR_TYPE_VALUE* Value, EFI_BROWSER_ACTION_REQUEST* Request) {
  Log("tuned card heard action ", Action, " of question ", Question);
  if (Action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
  if (Question == BOOST) {
    CARD_TOOLS Tools = StoredTools();
    Tools.Boost = Value->b;
    CARD_SETTINGS Settings = StoredSettings();
    if (Tools.Boost) Settings.Level = BOOSTED_LEVEL;
    WriteNvramValue(ToolsName, Guid, VARIABLE_NV_BS, Tools);
    WriteNvramValue(VariableName, Guid, VARIABLE_NV_BS, Settings);
  }
  if (Question == COMMIT && Value->b) *Request = EFI_BROWSER_ACTION_REQUEST_FORM_APPLY;
  return EFI_SUCCESS;
}

EFI_HII_CONFIG_ACCESS_PROTOCOL gConfigAccess{ExtractConfig, RouteConfig, Callback};

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  using namespace Ifr;
  EFI_HANDLE Driver = nullptr;
  CHECK(InstallProtocol(Driver, &gPath.Vendor.Header) == EFI_SUCCESS);
  CHECK(InstallProtocol(Driver, &gConfigAccess) == EFI_SUCCESS);

  GuestForms Forms{Guid, Driver};
  const auto Asked = [&](const CHAR16* Prompt, const CHAR16* Help, EFI_QUESTION_ID Id, EFI_VARSTORE_ID In, UINTN Offset,
                         UINT8 Flags = 0) {
    return QUESTION{.Prompt = Forms.Text(Prompt),
                    .Help = Forms.Text(Help),
                    .Id = Id,
                    .VarStore = In,
                    .Offset = Offset,
                    .Flags = Flags};
  };
  const QUESTION Turbo = Asked(u"Turbo", u"Runs the tuned card at its top speed", 1, Store, 0);
  const QUESTION Level = Asked(u"Level", u"A level of the tuned card", 2, Store, offsetof(CARD_SETTINGS, Level));
  const QUESTION Tools = Asked(u"Card tools", u"The tools of the tuned card", 6, 0, 0);
  const QUESTION Boost = Asked(u"Boost", u"Boosts the tuned card at once", BOOST, ToolsStore, 0, EFI_IFR_FLAG_CALLBACK);
  const QUESTION Serial =
      Asked(u"Serial", u"A serial number for the tuned card", 4, ToolsStore, offsetof(CARD_TOOLS, Serial));
  const QUESTION Commit = Asked(u"Commit", u"Gives the tuned card its serial number", COMMIT, ToolsStore,
                                offsetof(CARD_TOOLS, Commit), EFI_IFR_FLAG_CALLBACK);
  Forms.Publish(
      {.Guid = Guid, .Title = Forms.Text(u"Tuned card"), .Help = Forms.Text(u"The settings of the tuned card")},
      {VarStore(Store, Guid, "TunedCard", sizeof(CARD_SETTINGS)),
       VarStore(ToolsStore, Guid, "TunedCardTools", sizeof(CARD_TOOLS)),
       Form(1, Forms.Text(u"Tuned card"), {CheckBox(Turbo), Numeric(Level, 1, {0, 50}), Link(Tools, 2)}),
       Form(2, Forms.Text(u"Card tools"), {CheckBox(Boost), Numeric(Serial, 1, {0, 99}), CheckBox(Commit)})});
  return ChecksDone();
}
