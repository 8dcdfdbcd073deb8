// Puts the tabs together as the main form set, and publishes it.

#include "board/forms/FormSet.h"

#include <algorithm>

#include "board/Services.h"
#include "board/forms/ConfigAccess.h"
#include "board/forms/Tabs.h"
#include "embedded/BoardStrings.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

// A longer language list makes GetLanguages fail, and SetFormText then changes nothing.
constexpr UINTN LANGUAGE_LIST_SIZE = 128;

// Installed by address, so it has to be static.
VendorPath gDevicePath{MAIN_FORMSET_GUID};
// Set by InstallForms() when it publishes the form set; SetFormText() depends on it.
EFI_HII_HANDLE gPackages;

// The driver makes a tab of each form that this one links to.
Ops RootPage() {
  Ops Links;
  for (const EFI_FORM_ID Tab : TAB_FORMS) Links += SubPage({}, Tab);
  return Links;
}

// Holds the questions that have no visible row but are tested elsewhere. PasswordState() needs the
// two password starts, and the links and choices made for special items need the loop's questions,
// one for each store from STORE_FIRST_SPECIAL up to STORE_END.
Ops HiddenPage() {
  Ops Questions{
      Hidden(ADMIN_PASSWORD_START), Hidden(USER_PASSWORD_START),
      Hidden(SETTING(SETUP_DATA, TuningMode)),  // chosen on the dashboard
  };
  for (UINT16 Store = STORE_FIRST_SPECIAL; Store < STORE_END; ++Store) Questions += Hidden({static_cast<STORE>(Store)});
  return Questions;
}

// The stores come first because the questions in the forms refer to them, and the root form leads
// the forms.
Ops MainFormSet() {
  const Ops Inside{
      DeclareStores(),
      Form(FORM_ROOT, STR_SETUP, RootPage()),
      Form(FORM_FAVOURITES, STR_FAVOURITES_TAB, Subtitle(STR_NOTHING)),  // the driver fills it
      MainTab(),
      TuningTab(),
      AdvancedTab(),
      MonitorTab(),
      BootTab(),
      ToolsTab(),
      ExitTab(),
      Form(FORM_HIDDEN, STR_NOTHING, HiddenPage()),
  };
  return FormSet({.Guid = MAIN_FORMSET_GUID, .Title = STR_SETUP, .Help = STR_NOTHING, .Class = MAIN_FORMSET_CLASS},
                 Inside);
}

// The packer makes a whole list: the string packages lie between its header and its end package.
ByteView StringPackages() {
  // Both ends are cut off so that PackageList can put the packages into a list with the forms.
  const ByteView List = BoardStrings().subspan(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  return List.first(List.size() - sizeof(EFI_HII_PACKAGE_HEADER));
}

}  // namespace

void SetFormText(EFI_STRING_ID Id, const CHAR16* Text) {
  const auto* Strings = Locate<EFI_HII_STRING_PROTOCOL>();
  CHAR8 Languages[LANGUAGE_LIST_SIZE];
  UINTN Size = sizeof Languages;
  if (!Text || !Strings || EFI_ERROR(Strings->GetLanguages(Strings, gPackages, Languages, &Size))) return;
  // Separators become terminators so that each language reads as a string of its own.
  // "en-US;de-DE" takes 12 bytes with its terminator: the loop stops at 0 and 6, and ends at 12.
  std::replace(Languages, Languages + Size, ';', '\0');
  for (const CHAR8* Language = Languages; Language < Languages + Size; Language += strlen(Language) + 1)
    Strings->SetString(Strings, gPackages, Id, Language, Text, nullptr);
}

EFI_STATUS PublishFormSet(const EFI_GUID& ListGuid, const Ops& FormSet, EFI_HANDLE Driver, EFI_HII_HANDLE& Packages) {
  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  if (!Database) return EFI_NOT_FOUND;
  const ByteBuffer List = PackageList(ListGuid, FormSet, StringPackages());
  if (List.Empty()) return EFI_OUT_OF_RESOURCES;
  const auto* Header = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(List.Data());
  return Database->NewPackageList(Database, Header, Driver, &Packages);
}

// The order matters. The null handle is created by the first install, and the device path and
// Config Access must be on it before the forms that rely on them are published. The system
// information comes last because it needs gPackages.
EFI_STATUS InstallForms() {
  EFI_HANDLE Driver = nullptr;
  RETURN_IF_ERROR(InstallProtocol(Driver, &gDevicePath.Vendor.Header));
  RETURN_IF_ERROR(InstallProtocol(Driver, &gConfigAccess));
  RETURN_IF_ERROR(PublishFormSet(MAIN_FORMSET_GUID, MainFormSet(), Driver, gPackages));
  FillSystemInformation();
  return EFI_SUCCESS;
}

}  // namespace Board
