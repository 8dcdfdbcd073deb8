// A form set of a guest program's own, in a package list that takes the board's strings and adds the program's texts.
#pragma once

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

  EFI_STRING_ID Text(const CHAR16* Text) {
    const auto* Strings = Locate<EFI_HII_STRING_PROTOCOL>();
    EFI_STRING_ID Id = 0;
    CHECK(Strings->NewString(Strings, List, &Id, "en-US", nullptr, Text, nullptr) == EFI_SUCCESS);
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
