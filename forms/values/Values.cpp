#include "forms/values/Values.h"

#include <algorithm>

#include "engine/password/Password.h"
#include "engine/variables/Variables.h"
#include "forms/browser/Callbacks.h"
#include "forms/tables/Tables.h"
#include "forms/values/ConfigStrings.h"
#include "forms/values/Question.h"
#include "platform/base/ByteReader.h"
#include "platform/uefi/SystemTable.h"

namespace {

constexpr UINT8 LastMonth = 12;
constexpr UINT8 LastDay = 31;
constexpr UINT8 LastHour = 23;
constexpr UINT8 LastMinute = 59;
constexpr UINT8 LastSecond = 59;

// A control without a question stands for the real-time clock.
UINT8 ClockOf(const CONTROL_DESCRIPTOR& Control) {
  return Control.QuestionIfr ? GetDateTimeStorage(Control) : EFI_QF_STORAGE_TIME;
}

EFI_STATUS GetStoredDateTime(const CONTROL_DESCRIPTOR& Control, EFI_TIME& Time) {
  if (Control.ControlType == CONTROL_TYPE_DATE) {
    EFI_HII_DATE Date{};
    RETURN_IF_ERROR(ReadControlValue(Control, WritableBytesOf(Date)));
    Time.Year = Date.Year;
    Time.Month = Date.Month;
    Time.Day = Date.Day;
    return EFI_SUCCESS;
  }
  EFI_HII_TIME Stored{};
  const EFI_STATUS Status = ReadControlValue(Control, WritableBytesOf(Stored));
  Time.Hour = Stored.Hour;
  Time.Minute = Stored.Minute;
  Time.Second = Stored.Second;
  return Status;
}

UINT8 FirstInRange(UINT8 Wanted, UINT8 Current, UINT8 First, UINT8 Last) {
  return Wanted <= Last ? Wanted : Current <= Last ? Current : First;
}

EFI_STATUS SetStoredDateTime(const CONTROL_DESCRIPTOR& Control, const EFI_TIME& Time) {
  EFI_TIME Current{};
  GetStoredDateTime(Control, Current);
  if (Control.ControlType == CONTROL_TYPE_DATE) {
    return WriteControlValue(Control,
                             BytesOf(EFI_HII_DATE{Time.Year, FirstInRange(Time.Month, Current.Month, 1, LastMonth),
                                                  FirstInRange(Time.Day, Current.Day, 1, LastDay)}));
  }
  return WriteControlValue(Control, BytesOf(EFI_HII_TIME{FirstInRange(Time.Hour, Current.Hour, 0, LastHour),
                                                         FirstInRange(Time.Minute, Current.Minute, 0, LastMinute),
                                                         FirstInRange(Time.Second, Current.Second, 0, LastSecond)}));
}

// Value comes zeroed, which is what an absent NVRAM variable reads as.
bool ReadStoredValue(const CONTROL_DESCRIPTOR& Control, const VARIABLE_DESCRIPTOR& Variable, ByteSpan Value) {
  if (Variable.Flags & VARIABLE_FLAG_CACHE_ONLY) {
    return !EFI_ERROR(
        ReadVariableCacheEntry(gVariableCache, Control.VariableIndex, Control.Offset, Value.size(), Value.data()));
  }
  if (!IsLiveVariable(Control.VariableIndex)) {
    return Control.Offset + Value.size() <= Variable.Size &&
           !EFI_ERROR(ExtractVariableConfig(Variable, Control.Offset, Value));
  }
  const ByteBuffer Stored = GetVariableByIndex(Control.VariableIndex);
  ByteReader Reader{Stored.Span()};
  Reader.Skip(Control.Offset);
  CopyBytes(Value, Reader.Take(Value.size()));
  return Stored.Empty() || !Reader.Failed();
}

}  // namespace

EFI_STATUS ReadControlValue(const CONTROL_DESCRIPTOR& Control, ByteSpan Value) {
  return GetCachedVariableData(Control.VariableIndex, Control.Offset, Value.size(), Value.data());
}

EFI_STATUS WriteControlValue(const CONTROL_DESCRIPTOR& Control, ByteView Value) {
  return SetCachedVariableData(Control.VariableIndex, Control.Offset, Value.size(), Value.data());
}

SecretText ReadControlText(const CONTROL_DESCRIPTOR& Control) {
  const UINTN Width = GetQuestionWidth(Control);
  SecretText Text{Width / sizeof(CHAR16)};
  if (!Text || EFI_ERROR(ReadControlValue(Control, {reinterpret_cast<UINT8*>(Text.Get()), Width}))) return {};
  return Text;
}

EFI_STATUS GetControlDateTime(const CONTROL_DESCRIPTOR& Control, EFI_TIME& Time) {
  BOOLEAN Enabled, Pending;
  switch (ClockOf(Control)) {
    case EFI_QF_STORAGE_NORMAL: return GetStoredDateTime(Control, Time);
    case EFI_QF_STORAGE_TIME: return gRT->GetTime(&Time, nullptr);
    case EFI_QF_STORAGE_WAKEUP: return gRT->GetWakeupTime(&Enabled, &Pending, &Time);
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS SetControlDateTime(const CONTROL_DESCRIPTOR& Control, const EFI_TIME& Time) {
  switch (ClockOf(Control)) {
    case EFI_QF_STORAGE_NORMAL: return SetStoredDateTime(Control, Time);
    case EFI_QF_STORAGE_TIME: return gRT->SetTime(&Time);
    case EFI_QF_STORAGE_WAKEUP: return gRT->SetWakeupTime(true, &Time);
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS ReloadControlValue(const CONTROL_DESCRIPTOR& Control) {
  const VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(Control.VariableIndex);
  if (!Variable || GetDateTimeStorage(Control) != EFI_QF_STORAGE_NORMAL) return EFI_SUCCESS;
  const UINTN Width = GetQuestionWidth(Control);
  if (Width == 0) return EFI_UNSUPPORTED;

  // Storage that cannot be read is no error: the cached value stays.
  ByteBuffer Fresh, Cached;
  if (!Fresh.Resize(Width) || !Cached.Resize(Width) || !ReadStoredValue(Control, *Variable, Fresh.Span()))
    return EFI_SUCCESS;
  ReadVariableCacheEntry(gVariableCache, Control.VariableIndex, Control.Offset, Width, Cached.Data());
  if (!SameBytes(Fresh.Span(), Cached.Span())) {
    WriteVariableCacheEntry(gVariableCache, Control.VariableIndex, Control.Offset, Width, Fresh.Data());
  } else if (Control.Has(CONTROL_FLAG_CALLBACK)) {
    InvokeControlCallback(Control, EFI_BROWSER_ACTION_RETRIEVE);
  }
  return EFI_SUCCESS;
}

// An encoded password may start with a zero, whereas a plain one may have anything behind its terminator.
bool IsPasswordSet(const CONTROL_DESCRIPTOR& Control) {
  const SecretText Stored = ReadControlText(Control);
  if (!IsPasswordEncoded(Control)) return !Stored.View().empty();
  return std::ranges::any_of(Stored.Field(), [](CHAR16 Character) { return Character != 0; });
}
