#include "forms/controls/questions/NumericControl.h"

#include <algorithm>

#include "engine/lib/Print.h"
#include "engine/variables/Variables.h"
#include "forms/values/Question.h"
#include "strings/Boxes.h"

ORV_OBJECT_METHODS<NumericControl> gNumericControlMethods{NumericControl::DrawNumericControl,
                                                          NumericControl::HandleNumericControlAction};

EFI_STATUS NumericControl::Initialize(const CONTROL_DESCRIPTOR& Source) {
  RETURN_IF_ERROR(EditControl::Initialize(Source));
  if (GetQuestionDisplay(Descriptor) == EFI_IFR_DISPLAY_UINT_DEC) Base = NUMBER_BASE::Decimal;
  if (GetQuestionDisplay(Descriptor) == EFI_IFR_DISPLAY_INT_DEC) Base = NUMBER_BASE::SignedDecimal;
  ShowStoredValue();
  return EFI_SUCCESS;
}

NumericControl::NUMBER NumericControl::FromStored(UINT64 Bits) const {
  if (Base != NUMBER_BASE::SignedDecimal) return Bits;
  const UINTN UnusedBits = 8 * (sizeof Bits - GetQuestionWidth(Descriptor));
  return static_cast<INT64>(Bits << UnusedBits) >> UnusedBits;
}

NumericControl::NUMBER NumericControl::Minimum() const { return FromStored(GetQuestionMinimum(Descriptor)); }
NumericControl::NUMBER NumericControl::Maximum() const { return FromStored(GetQuestionMaximum(Descriptor)); }

NumericControl::NUMBER NumericControl::ReadNumber(bool FromStdDefaults) const {
  UINT64 Bits = 0;
  GetCachedVariableData(Descriptor.VariableIndex, Descriptor.Offset, GetQuestionWidth(Descriptor), &Bits,
                        FromStdDefaults);
  return FromStored(Bits);
}

// A stored value outside the limits is shown as the default, but left as it is.
void NumericControl::ShowStoredValue() {
  NUMBER Value = ReadNumber(false);
  if (!IsNumericInRange(Value)) Value = ReadNumber(true);
  FormatNumericText(std::min(std::max(Value, Minimum()), Maximum()));
}

void NumericControl::FormatNumericText(NUMBER Value) {
  const UINT64 Magnitude = Value < 0 ? -Value : Value;
  const auto Print = [this](const CHAR16* Format, auto... Arguments) {
    WideSPrint(Text.Get(), Text.Field().size(), Format, Arguments...);
  };
  if (Base == NUMBER_BASE::Hexadecimal) return Print(u"%lx", Magnitude);
  if (Value <= INT64_MAX) return Print(u"%ld", static_cast<INT64>(Value));
  // The print functions know only signed decimals.
  Print(u"%ld%d", Magnitude / 10, Magnitude % 10);
}

NumericControl::NUMBER NumericControl::ParseText() const {
  TextView Digits = Text.View();
  const bool Negative = Digits.starts_with(u'-');
  if (Digits.empty() || (Negative && Digits.rfind(u'-') > 0)) return Minimum();
  if (Negative || Digits.starts_with(u'+')) Digits.remove_prefix(1);

  NUMBER Value = 0;
  for (const CHAR16 Character : Digits) {
    const std::optional<UINT8> Digit = HexDigitValue(Character);
    if (!Digit) break;
    Value = Value * Radix() + *Digit;
  }
  return Negative ? -Value : Value;
}

void NumericControl::DrawRow() {
  if (!PopupOpen) ShowStoredValue();
  EditControl::DrawRow();
}

PageRow::DRIVER_ANSWER NumericControl::CommitText() {
  const NUMBER Value = ParseText();
  if (!IsNumericInRange(Value)) {
    ShowError(STR_INVALID_INPUT_RANGE);
    CancelEditing();
    return {EFI_ABORTED};
  }
  PopupOpen = false;
  const UINT64 Bits = Value;
  return CommitValue(BytesOf(Bits).first(GetQuestionWidth(Descriptor)));
}

EFI_STATUS NumericControl::StepNumericValue(bool Up) {
  const NUMBER Step = GetQuestionStep(Descriptor);
  if (Step == 0) return EFI_UNSUPPORTED;
  if (const NUMBER Value = ParseText() + (Up ? Step : -Step); IsNumericInRange(Value)) {
    FormatNumericText(Value);
    if (CommitText().RowIsGone) return EFI_SUCCESS;
  }
  return Draw();
}

EFI_STATUS NumericControl::HandleInput(ORV_INPUT_EVENT& Event) {
  const ORV_ACTION Action = Event.Action();
  if (PopupOpen && Event.IsMouse() && Contains(Event.Mouse) && Action != ORV_ACTION_SELECT) return EFI_UNSUPPORTED;
  switch (Action) {
    case ORV_ACTION_SELECT: CommitText(); return EFI_SUCCESS;
    case ORV_ACTION_PLUS:
    case ORV_ACTION_MINUS:
      if (!PopupOpen) return StepNumericValue(Action == ORV_ACTION_PLUS);
      return Base == NUMBER_BASE::SignedDecimal ? EditControl::HandleAction(Event) : EFI_UNSUPPORTED;
    case ORV_ACTION_BACKSPACE: return EditControl::HandleAction(Event);
    case ORV_ACTION_ALPHA:
    case ORV_ACTION_NUMERIC:
      if (HexDigitValue(Event.Key.UnicodeChar).value_or(Radix()) >= Radix()) return EFI_UNSUPPORTED;
      return EditControl::HandleAction(Event);
    // Any other key, even Esc, commits what was typed and then does what it does on the page.
    default: return PopupOpen && CommitText().RowIsGone ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }
}

EFI_STATUS NumericControl::HandleNumericControlAction(NumericControl& Control, ORV_INPUT_EVENT& Event) {
  if (Event.IsTick()) return Control.HandleTick();
  if (Control.Descriptor.Has(CONTROL_FLAG_READ_ONLY) || !(Event.IsKey() || Event.IsMouse())) return EFI_UNSUPPORTED;
  return Control.HandleInput(Event);
}
