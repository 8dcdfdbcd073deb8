// Another driver's form, whose check forbids one value of a level that it keeps in a variable of its own. Its package
// list takes the board's strings and adds its own texts to them.
#include "GuestForms.h"

namespace {

constexpr EFI_GUID Guid = "3F7A92C4-0B5E-4D18-A6C3-58E1D9047B2F"_guid;
constexpr EFI_VARSTORE_ID Store = 1;
constexpr UINT8 Forbidden = 13;

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  using namespace Ifr;
  GuestForms Forms{Guid};
  const QUESTION Level{
      .Prompt = Forms.Text(u"Level"), .Help = Forms.Text(u"A level of the checked card"), .Id = 1, .VarStore = Store};
  const Ops Check =
      InconsistentIf(Forms.Text(u"The checked card cannot run at level 13."), EqIdVal(Level.Id, Forbidden));
  Forms.Publish(
      {.Guid = Guid, .Title = Forms.Text(u"Checked card"), .Help = Forms.Text(u"The levels of the checked card")},
      {EfiVarStore(Store, Guid, "CheckedLevel", 1, VARIABLE_NV_BS),
       Form(1, Forms.Text(u"Checked card"), Numeric(Level, 1, {0, 50}, Check))});
  return ChecksDone();
}
