#include "gui/widgets/editors/TimeFields.h"

#include <algorithm>

#include "engine/lib/Dates.h"
#include "engine/lib/Print.h"

namespace {

constexpr UINT16 FIRST_YEAR = 1990, LAST_YEAR = 2100;
constexpr UINT8 LAST_MONTH = 12, LAST_HOUR = 23, LAST_MINUTE = 59, LAST_SECOND = 59;

}  // namespace

TimeFieldRange GetTimeFieldRange(const EFI_TIME& Time, TimeField Field) {
  switch (Field) {
    case TimeField::Day: return {1, DaysInMonth(Time.Month, Time.Year)};
    case TimeField::Month: return {1, LAST_MONTH};
    case TimeField::Year: return {FIRST_YEAR, LAST_YEAR};
    case TimeField::Hour: return {0, LAST_HOUR};
    case TimeField::Minute: return {0, LAST_MINUTE};
    case TimeField::Second: return {0, LAST_SECOND};
  }
  return {};
}

UINT16 GetTimeField(const EFI_TIME& Time, TimeField Field) {
  const UINT16 Numbers[] = {Time.Day, Time.Month, Time.Year, Time.Hour, Time.Minute, Time.Second};
  return Numbers[static_cast<UINTN>(Field)];
}

void SetTimeField(EFI_TIME& Time, TimeField Field, UINT16 Value) {
  switch (Field) {
    case TimeField::Day: Time.Day = Value; break;
    case TimeField::Month: Time.Month = Value; break;
    case TimeField::Year: Time.Year = Value; break;
    case TimeField::Hour: Time.Hour = Value; break;
    case TimeField::Minute: Time.Minute = Value; break;
    case TimeField::Second: Time.Second = Value; break;
  }
}

void StepTimeField(EFI_TIME& Time, TimeField Field, bool Up) {
  const auto [First, Last] = GetTimeFieldRange(Time, Field);
  const UINT16 Number = GetTimeField(Time, Field);
  if (Up) {
    SetTimeField(Time, Field, Number >= Last ? First : Number + 1);
  } else {
    SetTimeField(Time, Field, Number <= First ? Last : Number - 1);
  }
  Time.Day = std::min(Time.Day, DaysInMonth(Time.Month, Time.Year));
}

PoolString TimeFieldToText(const EFI_TIME& Time, TimeField Field) {
  return WideFormat(Field == TimeField::Year ? u"%04d" : u"%02d", GetTimeField(Time, Field));
}
