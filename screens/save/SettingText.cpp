#include "screens/save/SettingText.h"

#include <algorithm>
#include <climits>

#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/text/TextLayout.h"
#include "forms/conditions/Conditions.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/values/Question.h"

namespace {

UINT64 ReadNumber(const CONTROL_DESCRIPTOR& Control, VARIABLE_CACHE& Cache) {
  UINT64 Value = 0;
  const UINTN Width = std::min<UINTN>(GetQuestionWidth(Control), sizeof Value);
  ReadVariableCacheEntry(Cache, Control.VariableIndex, Control.Offset, Width, &Value);
  return Value;
}

PoolString GetOptionText(const CONTROL_DESCRIPTOR& Control, UINT64 Value) {
  CONTROL_OPTIONS List;
  if (EFI_ERROR(GetControlOptions(Control, List)) || List.Options.Empty()) return nullptr;
  const CONTROL_OPTION* Option = std::ranges::find(List.Options, Value, &CONTROL_OPTION::Value);
  return GetHiiString(List.HiiHandle, (Option == List.Options.end() ? List.Options[0] : *Option).Token);
}

INT64 ExtendSign(const CONTROL_DESCRIPTOR& Control, UINT64 Value) {
  const UINTN UnusedBits = (sizeof Value - std::clamp<UINTN>(GetQuestionWidth(Control), 1, sizeof Value)) * CHAR_BIT;
  return static_cast<INT64>(Value << UnusedBits) >> UnusedBits;
}

PoolString FormatNumberText(const CONTROL_DESCRIPTOR& Control, UINT64 Value) {
  const DisplayFormat Format = GetNumberFormat(Control);
  if (Format == DisplayFormat::Hexadecimal) return WideFormat(u"%lx", Value);
  return IntegerToText(Format == DisplayFormat::SignedDecimal ? ExtendSign(Control, Value) : Value, Format);
}

PoolString ReadString(const CONTROL_DESCRIPTOR& Control, VARIABLE_CACHE& Cache) {
  const UINTN Length = GetQuestionWidth(Control) / sizeof(CHAR16);
  PoolString Text = AllocArray<CHAR16>(Length + 1);
  if (Text) ReadVariableCacheEntry(Cache, Control.VariableIndex, Control.Offset, Length * sizeof(CHAR16), Text.Get());
  return Text;
}

PoolString GetColouredText(const CONTROL_DESCRIPTOR& Control, VARIABLE_CACHE& Cache) {
  switch (Control.ControlType) {
    case CONTROL_TYPE_POPUP_SEL:
    case CONTROL_TYPE_CHECKBOX: return GetOptionText(Control, ReadNumber(Control, Cache));
    case CONTROL_TYPE_NUMERIC: return FormatNumberText(Control, ReadNumber(Control, Cache));
    case CONTROL_TYPE_STRING: return ReadString(Control, Cache);
    default: return nullptr;
  }
}

}  // namespace

DisplayFormat GetNumberFormat(const CONTROL_DESCRIPTOR& Control) {
  const auto Declared = static_cast<DisplayFormat>(GetQuestionDisplay(Control));
  const bool IsEmptyAsSigned =
      ExtendSign(Control, GetQuestionMinimum(Control)) > ExtendSign(Control, GetQuestionMaximum(Control));
  return Declared == DisplayFormat::SignedDecimal && IsEmptyAsSigned ? DisplayFormat::UnsignedDecimal : Declared;
}

bool IsPlainSetting(const CONTROL_DESCRIPTOR& Control) {
  const CONDITION_STATE State = EvaluateControlCondition(Control);
  return (State == COND_NONE || State == COND_GRAYOUT) && GetSpecialControlValue(Control) == SPECIAL_VALUE_NONE;
}

PoolString GetTrimmedPrompt(const CONTROL_DESCRIPTOR& Control) {
  const PoolString Prompt = GetHiiString(Control.HiiHandle, Control.Prompt);
  TextView Text = ViewOf(Prompt);
  while (Text.starts_with(u' ')) Text.remove_prefix(1);
  while (Text.ends_with(u' ')) Text.remove_suffix(1);
  return Prompt ? DuplicateText(Text) : nullptr;
}

PoolString GetSettingText(const CONTROL_DESCRIPTOR& Control, VARIABLE_CACHE& Cache) {
  const PoolString Text = GetColouredText(Control, Cache);
  return Text ? StripAnsiEscapes(Text.Get()) : nullptr;
}
