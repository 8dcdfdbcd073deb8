#include "tests/support/RestlessDriver.h"

#include "tests/host/Memory.h"

namespace Host {
namespace {

using namespace Ifr;

constexpr EFI_FORM_ID FORM_COUNT = 3;
constexpr EFI_QUESTION_ID IDS_PER_FORM = 0x20;

struct [[gnu::packed]] STORE {
  UINT8 Switch, Choice;
  UINT64 Number;
  CHAR16 Text[8], Password[8];
  UINT8 Order[3];
  EFI_HII_DATE Date;
  EFI_HII_TIME Time;
};

}  // namespace

RestlessDriver::RestlessDriver(UINT64 Seed)
    : Chance(Seed),
      Name(Driver.Text(u"Restless card")),
      Help(Driver.Text(u"Its forms come and go.")),
      Empty(Driver.Text(u"")),
      Long(Driver.Text(std::u16string(300, u'W'))) {
  Driver.FormSet.Title = Name;
  Driver.FormSet.Help = Help;
  Driver.OnCallback = [this](const FormDriver::CALL& Call) { return Answer(Call); };
  Rewrite();
}

void RestlessDriver::Change() { Driver.Handle&& Chance.OneIn(8) ? Driver.Withdraw() : Rewrite(); }

void RestlessDriver::Rewrite() {
  // It is the setup that is tried without memory, not this driver.
  FailAllocations(0, 0);
  Ops Forms;
  for (EFI_FORM_ID Id = 1; Id <= FORM_COUNT; ++Id) {
    if (Id == 1 || !Chance.OneIn(5)) Forms += Form(Id, Name, Questions(Id * IDS_PER_FORM));
  }
  Driver.Publish(Forms);
}

Ops RestlessDriver::Questions(EFI_QUESTION_ID FirstId) {
  EFI_QUESTION_ID NextId = FirstId;
  const auto At = [&](UINTN Offset, EFI_VARSTORE_ID Store = FormDriver::DataStore) {
    const EFI_STRING_ID Prompt = Chance.OneIn(10) ? Long : Chance.OneIn(10) ? Empty : Name;
    return QUESTION{Prompt, Help, NextId++, Store, Offset, UINT8(Chance.OneIn(2) ? EFI_IFR_FLAG_CALLBACK : 0)};
  };
  const Ops Options{Option(Name, 1, IsDefault), Option(Help, 2), Option(Long, 3)};
  const Ops Kinds[] = {
      CheckBox(At(offsetof(STORE, Switch))),
      OneOf(At(offsetof(STORE, Choice)), sizeof(UINT8), Options),
      Numeric(At(offsetof(STORE, Number)), sizeof(UINT64), {0, UINT64_MAX}, Refresh(1)),
      Numeric(At(offsetof(STORE, Number)), sizeof(UINT8), {1, 50, 1, EFI_IFR_DISPLAY_UINT_HEX},
              InconsistentIf(Help, EqIdVal(FirstId + 3, 2))),
      String(At(offsetof(STORE, Text)), 1, std::size(STORE{}.Text)),
      Password(At(offsetof(STORE, Password)), 1, std::size(STORE{}.Password)),
      OrderedList(At(offsetof(STORE, Order)), sizeof(UINT8), sizeof(STORE::Order), Options),
      Date(At(offsetof(STORE, Date)), 0),
      Time(At(offsetof(STORE, Time)), 0),
      Action(At(0, 0)),
      Link(At(0, 0), 1),
      Link(At(0, 0), 2),
      Link(At(0, 0), FORM_COUNT),
      ResetButton(Name, Help, EFI_HII_DEFAULT_CLASS_STANDARD),
      Subtitle(Name),
      Text(Name, Help, Long),
  };
  Ops Chosen;
  if (Chance.OneIn(12)) return Chosen;
  for (const Ops& Kind : Kinds) {
    if (Chance.OneIn(4)) continue;
    const Ops Switched = EqIdVal(FirstId, 1);
    Chosen += Chance.OneIn(8) ? SuppressIf(Switched, Kind) : Chance.OneIn(8) ? GrayOutIf(Switched, Kind) : Ops{Kind};
  }
  return Chosen;
}

EFI_STATUS RestlessDriver::Answer(const FormDriver::CALL& Call) {
  constexpr EFI_BROWSER_ACTION_REQUEST Requests[] = {EFI_BROWSER_ACTION_REQUEST_RESET,
                                                     EFI_BROWSER_ACTION_REQUEST_SUBMIT,
                                                     EFI_BROWSER_ACTION_REQUEST_EXIT,
                                                     EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT,
                                                     EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT,
                                                     EFI_BROWSER_ACTION_REQUEST_FORM_APPLY,
                                                     EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD};
  constexpr EFI_STATUS Answers[] = {EFI_SUCCESS, EFI_SUCCESS, EFI_SUCCESS, EFI_UNSUPPORTED, EFI_DEVICE_ERROR};
  const bool IsEdit = Call.Action == EFI_BROWSER_ACTION_CHANGING || Call.Action == EFI_BROWSER_ACTION_CHANGED;
  if (Chance.OneIn(IsEdit ? 3 : 60)) Change();
  if (IsEdit && Chance.OneIn(6)) Call.Request = Chance.OneOf(Requests);
  return Chance.OneOf(Answers);
}

}  // namespace Host
