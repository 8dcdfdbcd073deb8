#include "forms/controls/questions/DateTimeControl.h"

#include "engine/lib/Dates.h"
#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/text/TextScreen.h"
#include "forms/browser/Callbacks.h"
#include "forms/controls/base/Drawing.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "strings/Boxes.h"

namespace {

constexpr UINT8 DaysInShortestMonth = 28;

template <class Class>
constexpr ORV_OBJECT_METHODS<Class> EngineMethods{
    [](Class& Control) { return Control.PageRow::Draw(); },
    [](Class& Control, ORV_INPUT_EVENT& Event) { return Control.HandleEvent(Event, {}); }};

}  // namespace

ORV_OBJECT_METHODS<DateControl> gDateControlMethods = EngineMethods<DateControl>;
ORV_OBJECT_METHODS<TimeControl> gTimeControlMethods = EngineMethods<TimeControl>;

void DateTimeControl::FIELD::Set(EFI_TIME& Time, UINT16 Value) const {
  if (Member) {
    Time.*Member = Value;
  } else {
    Time.Year = Value;
  }
}

EFI_STATUS DateTimeControl::SetFocus(bool Focus) {
  if (Focus != HasFocus) {
    SelectedField = 0;
    PopupOpen = false;
  }
  return PageRow::SetFocus(Focus);
}

EFI_TIME DateTimeControl::Read() const {
  EFI_TIME Time{};
  GetControlDateTime(Descriptor, Time);
  return Time;
}

bool DateTimeControl::Write(const EFI_TIME& Time) const { return !EFI_ERROR(SetControlDateTime(Descriptor, Time)); }

void DateTimeControl::DrawFields(const EFI_TIME& Time, const CHAR16* Lead, CHAR16 Separator) const {
  const UINT8 Plain = UnlessGreyed(Attribute());
  UINTN Column = ValueColumn();
  const auto Append = [&](const PoolString& Text, UINT8 TextAttribute) {
    DrawString(Column, Top, Text.Get(), TextAttribute);
    Column += GetStringColumns(Text.Get());
  };

  DrawPrompt();
  DrawRepeated(Column, Top, u' ', ValueCells(), Plain);
  Append(WideFormat(u"[%s", Lead), Plain);
  for (UINTN Index = 0; Index < FieldCount; ++Index) {
    const bool Selected = Index == SelectedField;
    const UINT16 Value = Selected && PopupOpen ? Typed : Fields[Index].Get(Time);
    Append(WideFormat(u"%0*d", Fields[Index].Digits(), Value), Selected ? ValueAttribute() : Plain);
    Append(WideFormat(u"%c", Index + 1 < FieldCount ? Separator : u']'), Plain);
  }
}

// The value is written at once. The driver hears of it with the next commit.
void DateTimeControl::StepField(bool Up) {
  const FIELD& Field = Fields[SelectedField];
  EFI_TIME Time = Read();
  const UINT16 Value = Field.Get(Time);
  if (Up) {
    Field.Set(Time, Value >= Field.Last ? Field.First : Value + 1);
  } else {
    Field.Set(Time, Value <= Field.First ? Field.Last : Value - 1);
  }
  if (!Write(Time)) RetryStep(Time, Up);
  Typed = Field.Get(Read());
  PopupOpen = true;
}

// Digits enter on the right and push the oldest out on the left.
void DateTimeControl::TypeDigit(CHAR16 Digit) {
  const FIELD& Field = Fields[SelectedField];
  if (!std::exchange(PopupOpen, true)) Typed = Field.Get(Read());
  UINTN Limit = 1;
  for (UINTN Count = 0; Count < Field.Digits(); ++Count) Limit *= 10;
  Typed = (Typed * 10 + (Digit - u'0')) % Limit;
}

// As in every number box, a number that the field cannot hold is refused with a word, and nothing is written.
PageRow::DRIVER_ANSWER DateTimeControl::CommitTypedField() {
  if (!std::exchange(PopupOpen, false)) return {};
  const FIELD& Field = Fields[SelectedField];
  if (Typed < Field.First || Typed > Field.Last) {
    ShowError(STR_INVALID_INPUT_RANGE);
    return {};
  }
  EFI_TIME Time = Read();
  Field.Set(Time, Typed);
  const bool IsStored = GetDateTimeStorage(Descriptor) == EFI_QF_STORAGE_NORMAL;
  SaveCallbackOldValue(IsStored ? &Descriptor : nullptr);
  Write(Time);
  return IsStored ? CallDriver() : DRIVER_ANSWER{};
}

ORV_ACTION DateTimeControl::ActionOf(const ORV_INPUT_EVENT& Event, INPUT_RULES Rules) const {
  const ORV_ACTION Action = Event.Action();
  if (!Event.IsMouse()) return Action;
  const bool Hit = Rules.WholeRowSelects ? Event.Mouse.Row == Top : Contains(Event.Mouse);
  return Hit && Action == ORV_ACTION_SELECT ? Action : ORV_ACTION_NONE;
}

EFI_STATUS DateTimeControl::HandleEvent(ORV_INPUT_EVENT& Event, INPUT_RULES Rules) {
  if (Event.IsTick()) return HandleTick();
  if (!HasFocus || Descriptor.Has(CONTROL_FLAG_READ_ONLY) || !(Event.IsKey() || Event.IsMouse())) {
    return EFI_UNSUPPORTED;
  }

  const ORV_ACTION Action = ActionOf(Event, Rules);
  if (Action == ORV_ACTION_ABORT) return std::exchange(PopupOpen, false) ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (Action == ORV_ACTION_NUMERIC) {
    TypeDigit(Event.Key.UnicodeChar);
    return Draw();
  }

  if (Rules.CommitsDigits && CommitTypedField().RowIsGone) return EFI_SUCCESS;
  switch (Action) {
    case ORV_ACTION_SELECT:
    case ORV_ACTION_NEXT: SelectedField = (SelectedField + 1) % FieldCount; return EFI_SUCCESS;
    case ORV_ACTION_PREVIOUS: SelectedField = (SelectedField + FieldCount - 1) % FieldCount; return EFI_SUCCESS;
    case ORV_ACTION_PLUS:
    case ORV_ACTION_MINUS: StepField(Action == ORV_ACTION_PLUS); return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

void DateControl::DrawRow() {
  const EFI_TIME Date = Read();
  DrawFields(Date, WideFormat(u"%s ", GetHiiString(GetWeekdayName(Date))).Get(), u'/');
}

// A clock refuses a day that the month does not have, and a year outside its range.
void DateControl::RetryStep(EFI_TIME& Date, bool Up) const {
  if (Up) {
    Date.Day = 1;
    if (Write(Date)) return;
    --Date.Year;
    Write(Date);
  } else if (Date.Day > DaysInShortestMonth) {
    do {
      --Date.Day;
    } while (!Write(Date) && Date.Day > DaysInShortestMonth);
  } else {
    ++Date.Year;
    Write(Date);
  }
}

void TimeControl::DrawRow() {
  if (!PopupOpen) Shown = Read();
  DrawFields(Shown, u"", u':');
}
