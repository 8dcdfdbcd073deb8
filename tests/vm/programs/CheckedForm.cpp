// Another driver's form, whose check forbids one value of a level that it keeps in a variable of its own. Its package
// list takes the board's strings and adds its own texts to them.
#include "Guest.h"
#include "embedded/BoardStrings.h"
#include "platform/base/Protocol.h"
#include "platform/ifr/IfrBuilder.h"
#include "platform/uefi/Hii.h"

namespace {

constexpr EFI_GUID Guid = "3F7A92C4-0B5E-4D18-A6C3-58E1D9047B2F"_guid;
constexpr EFI_VARSTORE_ID Store = 1;
constexpr UINT8 Forbidden = 13;

EFI_HII_HANDLE gList;

EFI_STRING_ID Token(const CHAR16* Text) {
  const auto* Strings = Locate<EFI_HII_STRING_PROTOCOL>();
  EFI_STRING_ID Id = 0;
  CHECK(Strings->NewString(Strings, gList, &Id, "en-US", nullptr, Text, nullptr) == EFI_SUCCESS);
  return Id;
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  using namespace Ifr;
  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  ByteBuffer Strings;
  CHECK(Strings.AppendAll(BoardStrings()));
  CopyBytes(Strings.Span().first(sizeof Guid), BytesOf(Guid));
  CHECK(Database->NewPackageList(Database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(Strings.Data()),
                                 nullptr, &gList) == EFI_SUCCESS);

  const QUESTION Level{
      .Prompt = Token(u"Level"), .Help = Token(u"A level of the checked card"), .Id = 1, .VarStore = Store};
  const Ops Check = InconsistentIf(Token(u"The checked card cannot run at level 13."), EqIdVal(Level.Id, Forbidden));
  const Ops Forms = {EfiVarStore(Store, Guid, "CheckedLevel", 1, VARIABLE_NV_BS),
                     Form(1, Token(u"Checked card"), Numeric(Level, 1, {0, 50}, Check))};
  const FORM_SET Header{
      .Guid = Guid, .Title = Token(u"Checked card"), .Help = Token(u"The levels of the checked card")};
  const ByteBuffer Update = PackageList(Guid, FormSet(Header, Forms));
  CHECK(Database->UpdatePackageList(
            Database, gList, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(Update.Data())) == EFI_SUCCESS);
  return ChecksDone();
}
