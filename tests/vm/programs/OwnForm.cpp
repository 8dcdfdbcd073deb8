// A program with a form of its own, which it has the driver show. It borrows the board's strings.
#include "Guest.h"
#include "board/strings/MainTab.h"
#include "embedded/BoardStrings.h"
#include "platform/base/Protocol.h"
#include "platform/ifr/IfrBuilder.h"
#include "platform/uefi/Hii.h"

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  using namespace Board;
  using namespace Ifr;
  static constexpr EFI_GUID Guid = "6E0C41B7-52D9-4A83-9F16-B8D47A2C05E3"_guid;
  const ByteView Borrowed = BoardStrings().subspan(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  const Ops Forms = Form(1, STR_SECURITY, CheckBox({.Prompt = STR_ASSET_TAG, .Help = STR_ASSET_TAG_HELP, .Id = 1}));
  const ByteBuffer List = PackageList(Guid, FormSet({.Guid = Guid, .Title = STR_SECURITY}, Forms),
                                      Borrowed.first(Borrowed.size() - sizeof(EFI_HII_PACKAGE_HEADER)));

  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  const auto* Browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  const auto* Header = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(List.Data());
  EFI_HII_HANDLE Handle = nullptr;
  CHECK(Database->NewPackageList(Database, Header, nullptr, &Handle) == EFI_SUCCESS);
  CHECK(Browser->SendForm(Browser, &Handle, 1, &Guid, 0, nullptr, nullptr) == EFI_SUCCESS);
  return ChecksDone();
}
