// A form set of a guest program's own, in a package list that takes the board's strings and adds the program's texts.
#pragma once

#include <string_view>
#include <utility>

#include "Guest.h"
#include "embedded/BoardStrings.h"
#include "platform/base/Protocol.h"
#include "platform/ifr/IfrBuilder.h"
#include "platform/uefi/Hii.h"

class GuestForms {
 public:
  // Driver is the handle with the device path and the Config Access, if the forms have one.
  explicit GuestForms(const EFI_GUID& Guid, EFI_HANDLE Driver = nullptr) : Guid(Guid) {
    ByteBuffer Strings;
    CHECK(Strings.AppendAll(BoardStrings()));
    CopyBytes(Strings.Span().first(sizeof Guid), BytesOf(Guid));
    CHECK(Database->NewPackageList(Database, ListHeader(Strings), Driver, &List) == EFI_SUCCESS);
  }

  // The same text in each language of the board's strings, since the forms of the program have no other.
  EFI_STRING_ID Text(const CHAR16* Text) {
    const auto* Strings = Locate<EFI_HII_STRING_PROTOCOL>();
    EFI_STRING_ID Id = 0;
    CHECK(Strings->NewString(Strings, List, &Id, "en-US", nullptr, Text, nullptr) == EFI_SUCCESS);
    CHAR8 Languages[256];
    UINTN Size = sizeof Languages;
    if (EFI_ERROR(Strings->GetLanguages(Strings, List, Languages, &Size))) return Id;
    for (CHAR8 *Language = Languages, *End; *Language; Language = *End ? End + 1 : End) {
      for (End = Language; *End && *End != ';'; ++End) {
      }
      const CHAR8 Separator = std::exchange(*End, '\0');
      if (std::string_view{Language} != "en-US") Strings->SetString(Strings, List, Id, Language, Text, nullptr);
      *End = Separator;
    }
    return Id;
  }

  void Publish(const Ifr::FORM_SET& Header, const Ifr::Ops& Inside) {
    const ByteBuffer Update = Ifr::PackageList(Guid, Ifr::FormSet(Header, Inside));
    CHECK(Database->UpdatePackageList(Database, List, ListHeader(Update)) == EFI_SUCCESS);
  }

 private:
  static const EFI_HII_PACKAGE_LIST_HEADER* ListHeader(const ByteBuffer& List) {
    return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(List.Data());
  }

  const EFI_HII_DATABASE_PROTOCOL* const Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  const EFI_GUID Guid;
  EFI_HII_HANDLE List = nullptr;
};
