// The value of each type of question: what its widget shows, and how an edit reaches the engine.
#include <bit>
#include <tuple>

#include "engine/boot/options/BootOptions.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/variables/Save.h"
#include "engine/variables/VariableIndex.h"
#include "forms/browser/Callbacks.h"
#include "forms/conditions/Conditions.h"
#include "forms/values/ControlDefaults.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/questions/FormPages.h"
#include "screens/questions/RowItems.h"
#include "screens/run/SetupPointer.h"
#include "screens/save/SettingText.h"
#include "strings/Boxes.h"
#include "strings/Dialogs.h"

namespace {

// The one-ofs of the monitor form carry readings, which their driver renews when it is called.
constexpr UINT8 MONITOR_REFRESH_SECONDS = 3;

ByteView NumberBytes(const CONTROL_DESCRIPTOR& Control, const UINT64& Number) {
  return BytesOf(Number).first(std::min<UINTN>(GetQuestionWidth(Control), sizeof Number));
}

UINT64 ReadNumber(const CONTROL_DESCRIPTOR& Control) {
  UINT64 Number = 0;
  ReadControlValue(Control, WritableBytesOf(Number).first(NumberBytes(Control, Number).size()));
  return Number;
}

// A driver that refuses a typed value without a box of its own: the setup's box names the value.
void SayRefused(const CONTROL_DESCRIPTOR& Question, ByteView Value) {
  PoolString Typed;
  if (Question.ControlType == CONTROL_TYPE_STRING) {
    const TextView Stored{reinterpret_cast<const CHAR16*>(Value.data()), Value.size() / sizeof(CHAR16)};
    Typed = DuplicateText(Stored.substr(0, Stored.find(u'\0')));
  } else if (Question.ControlType == CONTROL_TYPE_NUMERIC && Value.size() <= sizeof(UINT64)) {
    UINT64 Number = 0;
    CopyBytes(WritableBytesOf(Number), Value);
    Typed = WideFormat(u"%ld", Number);
  } else {
    return;
  }
  const PoolString Format = GetHiiString(STR_VALUE_REFUSED);
  const PoolString Text = Typed && Format ? WideFormat(Format.Get(), Typed.Get()) : nullptr;
  if (Text) ShowMessageBoxWithText(STR_ERROR, Text.Get(), MESSAGE_BOX_OK);
}

class ValueItem : public ControlItem {
 public:
  using ControlItem::ControlItem;

 protected:
  // False when the write, the form's checks or the driver refuse. The caller refreshes the page, which may free this
  // item's row.
  bool Commit(ByteView Value) {
    const CONTROL_DESCRIPTOR Question = Control();
    SaveCallbackOldValue(&Question);
    if (EFI_ERROR(WriteCheckedControlValue(Question, Value))) return false;
    bool DriverWrote = false;
    const EFI_STATUS Told = TellDriver(Question, &DriverWrote);
    if (EFI_ERROR(Told)) {
      if (Told != EFI_NOT_FOUND && !DriverWrote) SayRefused(Question, Value);
      return false;
    }
    gResetRequired |= Question.Has(CONTROL_FLAG_RESET_REQUIRED);
    return true;
  }
  void CommitAndRefresh(ByteView Value) {
    Commit(Value);
    Node->Mark(NODE_RESET_VALUE);
    RefreshAfterValueChange();
  }

  bool Reload() override { return !EFI_ERROR(ReloadControlValue(Control())); }
  // For the types whose refresh is left to the driver.
  bool AskDriver() {
    if (gActiveFormId == FORM_MONITOR && IsPointerBusy()) return false;
    if (!Control().Has(CONTROL_FLAG_CALLBACK)) return ValueItem::Reload();
    SaveCallbackOldValue(nullptr);
    InvokeControlCallback(Control(), EFI_BROWSER_ACTION_CHANGING);
    return true;
  }
};

class SecondTextItem final : public ControlItem {
 public:
  using ControlItem::ControlItem;
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override {
    return TypedValue::FromText(ViewOf(GetHiiString(Control().HiiHandle, GetSecondTextToken(Control()))));
  }
};

class CheckBoxItem final : public ValueItem {
 public:
  using ValueItem::ValueItem;
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_BOOLEAN; }
  TypedValue GetValue() override { return TypedValue::FromNumber(ReadNumber(Control()) != 0); }
  void OnActivated(WidgetEvent& Event) override {
    if (Event.Number) CommitAndRefresh(NumberBytes(Control(), *Event.Number));
  }

 protected:
  bool Reload() override { return AskDriver(); }
};

class NumericItem final : public ValueItem {
 public:
  using ValueItem::ValueItem;

  VALUE_KIND GetValueKind() const override {
    const bool IsSigned = GetNumberFormat(Control()) == DisplayFormat::SignedDecimal;
    const UINTN Doublings = std::countr_zero(NumberBytes(Control(), 0).size() | sizeof(UINT64));
    return static_cast<VALUE_KIND>((IsSigned ? VALUE_KIND_INT8 : VALUE_KIND_UINT8) + Doublings);
  }
  TypedValue GetValue() override { return TypedValue::FromNumber(ReadNumber(Control())); }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Data = CQuestionData::Create();
    if (!Data) return Data;
    Data->Minimum = Widen(GetQuestionMinimum(Control()));
    Data->Maximum = Widen(GetQuestionMaximum(Control()));
    Data->Step = GetQuestionStep(Control());
    Data->Format = GetNumberFormat(Control());
    return Data;
  }

  void OnActivated(WidgetEvent& Event) override {
    if (Event.Number) CommitAndRefresh(NumberBytes(Control(), *Event.Number));
  }

 private:
  INT64 Widen(UINT64 Limit) const { return ReadInteger(TypedValue::FromNumber(Limit), GetValueKind()).value_or(0); }
};

class StringItem final : public ValueItem {
 public:
  using ValueItem::ValueItem;
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override { return TypedValue::FromText(ReadControlText(Control()).View()); }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Data = CQuestionData::Create();
    if (!Data) return Data;
    Data->MinLength = GetQuestionMinimum(Control());
    Data->MaxLength = GetQuestionMaximum(Control());
    return Data;
  }

  void OnActivated(WidgetEvent& Event) override {
    ByteBuffer Padded;
    if (!Event.Value || !Padded.Resize(GetQuestionWidth(Control()))) return;
    CopyBytes(Padded.Span(), Event.Value.Bytes());
    CommitAndRefresh(Padded.Span());
  }

 protected:
  // The driver has the text; reading it again would wipe what is being typed.
  bool Reload() override { return true; }
};

class OneOfItem final : public ValueItem {
 public:
  using ValueItem::ValueItem;
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_OPTION; }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Data = CQuestionData::Create();
    if (!Data || EFI_ERROR(GetControlOptions(Control(), Offered))) return {};
    for (const CONTROL_OPTION& Option : Offered.Options) {
      if (!Data->Options.Append(GetHiiString(Offered.HiiHandle, Option.Token))) return {};
    }
    return Data;
  }

  TypedValue GetValue() override {
    if (Offered.Options.Empty()) return {};
    if (IsDeletion()) return TypedValue::FromNumber(0);
    const std::optional<UINTN> Index = IndexOf(ReadNumber(Control()));
    return TypedValue::FromNumber(Index ? *Index : IsOrder() ? 0 : Repair());
  }

  void OnActivated(WidgetEvent& Event) override {
    if (!Event.Number || *Event.Number >= Offered.Options.Size()) return;
    const UINT64 Value = Offered.Options[*Event.Number].Value;
    const UINT32 Variable = Control().VariableIndex;
    if (Commit(NumberBytes(Control(), Value)) && IsDeletion() && *Event.Number != 0)
      (Variable == VARIABLE_INDEX_DELETE_BOOT_OPTION ? DeleteBootOption : DeleteDriverOption)(Value);
    Node->Mark(NODE_RESET_VALUE);
    Variable == VARIABLE_INDEX_LANGUAGE ? RefreshFixedTreeTexts() : RefreshAfterValueChange();
  }

 protected:
  bool Reload() override { return AskDriver(); }

 private:
  bool IsIn(UINT32 First, UINT32 Second) const {
    return Control().VariableIndex == First || Control().VariableIndex == Second;
  }
  bool IsDeletion() const { return IsIn(VARIABLE_INDEX_DELETE_BOOT_OPTION, VARIABLE_INDEX_DELETE_DRIVER_OPTION); }
  bool IsOrder() const { return IsIn(VARIABLE_INDEX_BOOT_ORDER, VARIABLE_INDEX_DRIVER_ORDER); }

  std::optional<UINTN> IndexOf(UINT64 Value) const {
    const auto Found = std::ranges::find(Offered.Options, Value, &CONTROL_OPTION::Value);
    return Found == Offered.Options.end() ? std::nullopt : std::optional<UINTN>{Found - Offered.Options.begin()};
  }

  // A value that is no option becomes the default, or else the smallest option.
  UINTN Repair() {
    const auto Store = [this](UINT64 Value) { return WriteControlValue(Control(), NumberBytes(Control(), Value)); };
    const ByteBuffer Declared = GetControlDefault(Control(), DEFAULT_KIND::Standard);
    UINT64 Default = 0;
    CopyBytes(WritableBytesOf(Default), Declared.Span());
    if (!Declared.Empty() && IndexOf(Default) && !EFI_ERROR(Store(Default))) return *IndexOf(Default);
    const auto Smallest = std::ranges::min_element(Offered.Options, {}, &CONTROL_OPTION::Value);
    Store(Smallest->Value);
    return Smallest - Offered.Options.begin();
  }

  CONTROL_OPTIONS Offered;  // as the widget lists them
};

class DateTimeItem final : public ValueItem {
 public:
  using ValueItem::ValueItem;
  VALUE_KIND GetValueKind() const override { return IsDate() ? VALUE_KIND_DATE : VALUE_KIND_TIME; }

  TypedValue GetValue() override {
    EFI_TIME Time{};
    return EFI_ERROR(GetControlDateTime(Control(), Time)) ? TypedValue{} : TypedValue::FromTime(Time);
  }

  void OnActivated(WidgetEvent& Event) override {
    const bool IsClock = GetDateTimeStorage(Control()) == EFI_QF_STORAGE_TIME;
    const EFI_STRING_ID Failure = IsClock ? EFI_STRING_ID{STR_CLOCK_NOT_SET} : EFI_STRING_ID{STR_INVALID_INPUT_RANGE};
    if (Event.Value && EFI_ERROR(Store(Event.Value.As<EFI_TIME>())))
      ShowMessageBoxById(STR_ERROR, Failure, MESSAGE_BOX_OK);
    Node->Mark(NODE_RESET_VALUE);
    RefreshAfterValueChange();
  }

 private:
  bool IsDate() const { return Control().ControlType == CONTROL_TYPE_DATE; }

  // The half that was not edited has run on meanwhile. A driver that refuses has had its say.
  EFI_STATUS Store(const EFI_TIME& Edited) {
    const CONTROL_DESCRIPTOR Question = Control();
    EFI_TIME Time{};
    RETURN_IF_ERROR(GetControlDateTime(Question, Time));
    const bool InVariable = GetDateTimeStorage(Question) == EFI_QF_STORAGE_NORMAL;
    const EFI_TIME Before = Time;
    if (IsDate()) {
      std::tie(Time.Year, Time.Month, Time.Day) = std::tie(Edited.Year, Edited.Month, Edited.Day);
    } else {
      std::tie(Time.Hour, Time.Minute, Time.Second) = std::tie(Edited.Hour, Edited.Minute, Edited.Second);
    }
    SaveCallbackOldValue(InVariable ? &Question : nullptr);
    RETURN_IF_ERROR(SetControlDateTime(Question, Time));
    if (!InVariable) return EFI_SUCCESS;
    // The user has been told why; the refusal needs no second box.
    if (IsEditRefused(Question)) return SetControlDateTime(Question, Before);
    TellDriver(Question);
    return EFI_SUCCESS;
  }
};

UINT8 GetRefreshInterval(const CONTROL_DESCRIPTOR& Control) {
  if (Control.RefreshTicks == 0) {
    const bool IsReading = Control.ControlType == CONTROL_TYPE_POPUP_SEL && Control.Has(CONTROL_FLAG_CALLBACK) &&
                           GetPageByIndex(Control.PageIndex) == FindPageByFormId(FORM_MONITOR);
    return IsReading ? MONITOR_REFRESH_SECONDS : 0;
  }
  const bool IsClock = Control.ControlType == CONTROL_TYPE_DATE || Control.ControlType == CONTROL_TYPE_TIME;
  const UINT8 Seconds = Control.RefreshTicks / REFRESH_TICKS_PER_SECOND;
  return std::max(IsClock ? Seconds : Seconds / 2, 1);
}

template <class T>
VALUE_WIDGET Make(WIDGET_TYPE Type, QuestionRow& Row) {
  PoolPtr<ControlItem> Item{new T(Row)};
  if (Item) Item->RefreshInterval = GetRefreshInterval(*Row.GetControl());
  return {Type, std::move(Item)};
}

}  // namespace

std::optional<VALUE_WIDGET> MakeValueWidget(QuestionRow& Row) {
  switch (Row.GetControl()->ControlType) {
    case CONTROL_TYPE_TEXT: return Make<SecondTextItem>(WIDGET_TYPE_LABEL, Row);
    case CONTROL_TYPE_DATE: return Make<DateTimeItem>(WIDGET_TYPE_DATE_EDITOR, Row);
    case CONTROL_TYPE_TIME: return Make<DateTimeItem>(WIDGET_TYPE_TIME_EDITOR, Row);
    case CONTROL_TYPE_POPUP_SEL: return Make<OneOfItem>(WIDGET_TYPE_DROP_DOWN, Row);
    case CONTROL_TYPE_CHECKBOX: return Make<CheckBoxItem>(WIDGET_TYPE_CHECK_BOX, Row);
    case CONTROL_TYPE_NUMERIC: return Make<NumericItem>(WIDGET_TYPE_EDIT_BOX, Row);
    case CONTROL_TYPE_STRING: return Make<StringItem>(WIDGET_TYPE_EDIT_BOX, Row);
    default: return std::nullopt;
  }
}
