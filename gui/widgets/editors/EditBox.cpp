#include "gui/widgets/editors/EditBox.h"

#include "engine/FrontEnd.h"
#include "engine/lib/Strings.h"
#include "gui/core/loop/FocusList.h"
#include "gui/core/text/TextMeasure.h"
#include "gui/port/FontFiles.h"
#include "gui/widgets/base/FocusWalk.h"
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/labels/Caption.h"
#include "platform/base/Scope.h"

namespace {

constexpr CHAR16 MASK_CHAR = u'*';

SecretText MaskOf(TextView Password) {
  SecretText Mask{Password.size()};
  if (Mask) std::fill_n(Mask.Get(), Password.size(), MASK_CHAR);
  return Mask;
}

}  // namespace

bool CEditBox::Build() {
  if (!CResponsiveWidget::Build()) return false;
  Label = MakeLineCaption(ContentView);
  if (!Label) return false;
  Label->Restyle().VAlign = Alignment::Start;
  View->SetDrawFill(true);
  View->SetDrawFrame(true);
  View->SetDrawShadow(true);
  return true;
}

void CEditBox::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == Attribute::TextAlign) Label->Restyle().VAlign = Property.As<Alignment>();
    if (Property.Id == Attribute::TextX) Label->GetView()->SetX(Property.Int());
    if (Property.Id == Attribute::CommitOnChange) CommitOnChange = Property.Flag();
    if (Property.Id == Attribute::CommitOnLeave) CommitOnLeave = Property.Flag();
    if (Property.Id == Attribute::ReportPassword) ReportPassword = Property.Flag();
    if (Property.Id == Attribute::BoxSeparator) Separator = static_cast<CHAR16>(Property.Int());
  }
  ApplyFont(*Label);
  if (BackgroundColors.Normal == 0) BackgroundColors.Normal = View->GetBackgroundColor();
  OnWidthChanged();
  UpdateAppearance();
}

// The text keeps as far from the right edge as from the left.
void CEditBox::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  Label->GetView()->SetWidth(GetInnerWidth() - 2 * Label->GetView()->GetX());
}

void CEditBox::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  Label->GetView()->SetHeight(GetInnerHeight());
}

void CEditBox::UpdateAppearance() {
  SetTextColor(*Label, TextColors[GetLook()]);
  ApplyBackground(GetLook());
  ApplyBoxColors(GetLook());
}

// ---- The texts

UINTN CEditBox::GetMaxLength() const {
  if (!QuestionData) return 0;
  if (IsNumber()) return GetRange().GetMaxLength();
  return IsPassword() || ValueKind == VALUE_KIND_STRING ? QuestionData->MaxLength : 0;
}

void CEditBox::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  EditText = Value && GetMaxLength() > 0 ? SecretText{GetMaxLength()} : SecretText{};
  if (!Value) return;
  SetDisplayText(IsPassword() ? Value.Text() : ViewOf(ValueToText(Value, ValueKind, GetFormat())));
}

// False, with the texts kept as they were, when there is no memory for the new one.
bool CEditBox::SetDisplayText(TextView Text) {
  SecretText Copy{Text};
  if (!Copy && !Text.empty()) return false;
  DisplayText = std::move(Copy);
  SetEditText(DisplayText.View());
  Show(DisplayText.View(), false);
  return true;
}

void CEditBox::SetEditText(TextView Text) {
  std::ranges::fill(EditText.Field(), 0);
  if (EditText) CopyText(EditText.Field(), Text);
}

bool CEditBox::ShowEditText() { return Show(EditText.View(), true); }

// Of a text that is too long for the field, the user needs the end while typing. False when the label could not take
// the text and still shows the one before.
bool CEditBox::Show(TextView Text, bool KeepEnd) {
  const SecretText Mask = IsPassword() ? MaskOf(Text) : SecretText{};
  if (IsPassword()) Text = Mask.View();
  const TextFont Font{FindTypeface(Label->GetStyle().FontGuid), Label->GetStyle().FontSize};
  while (KeepEnd && Text.size() > 1 && MeasureText(Text, Font) > Label->GetView()->GetWidth()) Text.remove_prefix(1);
  Label->SetText(Text);
  return Label->GetText() == Text;
}

// ---- Typing

bool CEditBox::HandleKey(ORV_ACTION Action) {
  const CHAR16 JustEnteredAfter = std::exchange(EnteredAfter, 0);
  switch (Action) {
    case ORV_ACTION_SELECT: return Select();
    case ORV_ACTION_ABORT: return TakeBack();
    case ORV_ACTION_PLUS:
    case ORV_ACTION_MINUS: return Step(Action);
    case ORV_ACTION_BACKSPACE: return ((JustEnteredAfter != 0 || EditText.View().empty()) && GoBack()) || Erase();
    case ORV_ACTION_SPACE: return ValueKind == VALUE_KIND_STRING && Append(u' ');
    default: return CResponsiveWidget::HandleKey(Action) || TypeCharacter(Action, JustEnteredAfter);
  }
}

bool CEditBox::TypeCharacter(ORV_ACTION Action, CHAR16 JustEnteredAfter) {
  CHAR16 Char = GetLastUnicodeChar();
  if (GetLastScanCode() == SCAN_NULL && Char != 0 && (Char == Separator || Char == JustEnteredAfter)) {
    if (Char == JustEnteredAfter) {
      EnteredAfter = JustEnteredAfter;  // nothing has been typed here yet
    } else if (!HasNothingToEnd()) {
      MoveOn();
    }
    return true;
  }
  const bool Replaces = CommitOnChange && !Editing;
  if (GetLastScanCode() != SCAN_NULL || Char < u' ' || !EditText || !(Replaces || HasRoom())) return false;

  Report({.Code = WIDGET_EVENT_EDIT_STARTED});
  if (!Accepts(Char)) return true;
  if (IsPassword()) {
    Report({.Code = EventOfKey(Action), .Character = &Char});
    if (Char == 0 || Char == REFUSED_CHARACTER) return false;
  }
  if (!(Replaces ? Replace(Char) : Append(Char))) return false;
  if (Separator != 0 && !HasRoom()) MoveOn();  // a number too large is refused there, not cut short
  return true;
}

bool CEditBox::Accepts(CHAR16 Char) const {
  if (!IsNumber()) return !QuestionData || QuestionData->RefusedCharacters.find(Char) == TextView::npos;
  return GetFormat() == DisplayFormat::Hexadecimal ? HexDigitValue(Char).has_value() : IsAsciiDigit(Char);
}

bool CEditBox::Append(CHAR16 Char) {
  if (!HasRoom()) return false;
  const UINTN At = EditText.View().size();
  EditText.Field()[At] = Char;
  // A character that the box cannot show is not typed; a password's item has heard of it already, and keeps it.
  if (!ShowEditText() && !IsPassword()) {
    EditText.Field()[At] = 0;
    return false;
  }
  Editing = true;
  return true;
}

// The first character typed into a box that commits on change replaces its text; one that the box cannot show leaves
// the text as it was, so that Enter does not take an empty box for 0.
bool CEditBox::Replace(CHAR16 Char) {
  const CHAR16 Typed[] = {Char};
  const TextView Text{Typed, 1};
  if (!Show(Text, true) && !IsPassword()) return false;
  SetEditText(Text);
  Editing = true;
  return true;
}

// An empty box, and one that still shows the 0 that nothing typed has replaced, hold nothing for a separator to end.
bool CEditBox::HasNothingToEnd() const {
  if (EditText.View().empty()) return true;
  return IsNumber() && !Editing && TextToInteger(EditText.View(), GetFormat()) == 0;
}

bool CEditBox::Erase() {
  if (!EditText.View().empty() && !Editing) Report({.Code = WIDGET_EVENT_EDIT_STARTED});
  if (EditText.View().empty()) return false;  // asked again: the callback may have set another value
  CHAR16& Last = EditText.Field()[EditText.View().size() - 1];
  CHAR16 Erased = std::exchange(Last, 0);
  if (!ShowEditText()) {
    Last = Erased;
    return true;
  }
  Editing = true;
  if (IsPassword()) Report({.Code = EventOfKey(ORV_ACTION_BACKSPACE), .Character = &Erased});
  return true;
}

// A number that is refused keeps the focus here, with the message that says why.
void CEditBox::MoveOn() {
  CView* Next = GetFocusList().Neighbour(FocusStep::Later);
  if (!Next || !Next->OwnerAs<CEditBox>() || (Editing && !Commit())) return;
  if (CEditBox* Box = PassFocusTo(Next)) Box->EnteredAfter = Separator;
}

bool CEditBox::GoBack() {
  CView* Before = GetFocusList().Neighbour(FocusStep::Earlier);
  const CEditBox* Box = Before ? Before->OwnerAs<CEditBox>() : nullptr;
  if (!Box || Box->Separator == 0) return false;
  if (CEditBox* Again = PassFocusTo(Before)) Again->Editing = Again->EditText.Get() != nullptr;
  return true;
}

// Within a row the on-screen keyboard stays, as it serves the next box as well.
CEditBox* CEditBox::PassFocusTo(CView* Box) {
  const Weak<CView> Kept = Box;
  PassingFocus = true;
  GiveFocus(Box);
  PassingFocus = false;
  return Kept ? Kept->OwnerAs<CEditBox>() : nullptr;
}

bool CEditBox::Step(ORV_ACTION Action) {
  const bool Up = Action == ORV_ACTION_PLUS;
  if (IsNumber()) {
    StepNumber(Up);
    return false;
  }
  if (IsPassword() || !CommitOnChange) return TypeCharacter(IsPassword() ? Action : ORV_ACTION_ALPHA, 0);

  // The driver of the question steps the string, and asks which way.
  const ScopedValue<UINT64> Direction{gStringStepKeys, Up ? STRING_STEP_PLUS : STRING_STEP_MINUS};
  return Select();
}

void CEditBox::StepNumber(bool Up) {
  if (!EditText || !QuestionData) return;
  Report({.Code = WIDGET_EVENT_EDIT_STARTED});
  const UINT64 Number = TextToInteger(DisplayText.View(), GetFormat()).value_or(0);
  const PoolString Text = IntegerToText(Up ? GetRange().StepUp(Number) : GetRange().StepDown(Number), GetFormat());
  if (!Text || ViewOf(Text).size() > GetMaxLength() || !SetDisplayText(ViewOf(Text))) return;
  if (CommitOnChange) Select();
}

// ---- Committing

bool CEditBox::Select() {
  gEditBoxServices.HideKeyboard();
  if (!EditText) return false;
  Editing = false;
  // Enter in a password goes on to the next field.
  for (CView* Ancestor = View->GetParent(); IsPassword() && Ancestor; Ancestor = Ancestor->GetParent()) {
    if (Ancestor->HandleKey(ORV_ACTION_DOWN)) break;
  }
  Commit();
  return true;
}

// Esc gives the field back the value that it had before the typing; the next Esc goes on to the page. A password's
// item hears of each character that goes or comes back, as it does while it is typed.
bool CEditBox::TakeBack() {
  if (!Editing || !EditText) return false;
  Editing = false;
  const TextView Typed = EditText.View(), Kept = DisplayText.View();
  const UINTN Same = std::ranges::mismatch(Typed, Kept).in1 - Typed.begin();
  for (UINTN Length = Typed.size(); IsPassword() && Length > Same; --Length) {
    CHAR16 Erased = Typed[Length - 1];
    Report({.Code = EventOfKey(ORV_ACTION_BACKSPACE), .Character = &Erased});
  }
  for (UINTN At = Same; IsPassword() && At < Kept.size(); ++At) {
    CHAR16 Again = Kept[At];
    Report({.Code = EventOfKey(ORV_ACTION_ALPHA), .Character = &Again});
  }
  SetDisplayText(DisplayText.View());
  return true;
}

// Leaving commits where the field is made so; false when that refused the number.
bool CEditBox::Leave() {
  if (EditText.View().empty()) SetDisplayText(DisplayText.View());
  return !((CommitOnChange || CommitOnLeave) && Editing) || Commit();
}

// False when the number was refused.
bool CEditBox::Commit() {
  Editing = false;
  if (!EditText || !QuestionData) return true;
  if (IsNumber()) return CommitNumber();
  if (!IsPassword() || ReportPassword) CommitText();
  return true;
}

// An empty field stands for 0 where the range starts there.
bool CEditBox::CommitNumber() {
  const TypedValue Typed = TextToValue(EditText.View(), ValueKind, GetFormat());
  if (!Typed || !GetRange().InRange(Typed.As<UINT64>()) || (EditText.View().empty() && QuestionData->Minimum != 0)) {
    SetDisplayText(DisplayText.View());
    gEditBoxServices.RefuseInput(GetEngineHandle());
    return false;
  }
  const UINT64 Number = GetRange().SnapToStep(Typed.As<UINT64>());
  SetDisplayText(ViewOf(IntegerToText(Number, GetFormat())));
  if (View->GetFocusable()) Report({.Code = WIDGET_EVENT_ACTIVATED, .Number = Number});
  return true;
}

// A text too short for the question is refused aloud, and the field shows the value held again; emptied, it is given
// back without a word.
void CEditBox::CommitText() {
  TypedValue Typed = TextToValue(EditText.View(), ValueKind, GetFormat());
  const bool IsShort = !IsPassword() && EditText.View().size() < QuestionData->MinLength;
  const bool Taken = Typed && !IsShort;
  const PoolString Refused = IsShort && !EditText.View().empty() ? DuplicateText(EditText.View()) : nullptr;
  SetDisplayText(Taken ? EditText.View() : DisplayText.View());
  if (Taken) Report({.Code = WIDGET_EVENT_ACTIVATED, .Value = std::move(Typed)});
  if (Refused) gEditBoxServices.RefuseShortText(GetEngineHandle(), Refused.Get(), QuestionData->MinLength);
}

// ---- Pointer and focus

void CEditBox::OnClick(const PointerEvent& /*Event*/) {
  if (!IsEnabled()) return;
  const KeyboardLayout Digits =
      GetFormat() == DisplayFormat::Hexadecimal ? KeyboardLayout::HexDigits : KeyboardLayout::Digits;
  gEditBoxServices.ShowKeyboard(IsNumber() ? Digits : KeyboardLayout::Full);
}

void CEditBox::OnClickOutside(const PointerEvent& /*Event*/) {
  if (!IsEnabled()) return;
  gEditBoxServices.HideKeyboardUnlessPressed();
  if (CommitOnChange) Leave();
}

void CEditBox::OnFocusLost() {
  CResponsiveWidget::OnFocusLost();
  EnteredAfter = 0;
  if (!PassingFocus) gEditBoxServices.HideKeyboard();
  Leave();
}
