#include "gui/widgets/editors/TimeFields.h"

#include <algorithm>

#include "engine/lib/Dates.h"
#include "engine/lib/Print.h"

namespace {

constexpr UINT16 FIRST_YEAR = 1990, LAST_YEAR = 2100;
constexpr UINT8 LAST_MONTH = 12, LAST_HOUR = 23, LAST_MINUTE = 59, LAST_SECOND = 59;

template <class T>
void Step(T& Number, UINT16 First, UINT16 Last, bool Up) {
  if (Up) {
    Number = Number >= Last ? First : Number + 1;
  } else {
    Number = Number <= First ? Last : Number - 1;
  }
}

}  // namespace

void StepTimeField(EFI_TIME& Time, TimeField Field, bool Up) {
  switch (Field) {
    case TimeField::Hour: return Step(Time.Hour, 0, LAST_HOUR, Up);
    case TimeField::Minute: return Step(Time.Minute, 0, LAST_MINUTE, Up);
    case TimeField::Second: return Step(Time.Second, 0, LAST_SECOND, Up);
    case TimeField::Day: Step(Time.Day, 1, DaysInMonth(Time.Month, Time.Year), Up); break;
    case TimeField::Month: Step(Time.Month, 1, LAST_MONTH, Up); break;
    case TimeField::Year: Step(Time.Year, FIRST_YEAR, LAST_YEAR, Up); break;
  }
  Time.Day = std::min(Time.Day, DaysInMonth(Time.Month, Time.Year));
}

PoolString TimeFieldToText(const EFI_TIME& Time, TimeField Field) {
  const UINT16 Numbers[] = {Time.Day, Time.Month, Time.Year, Time.Hour, Time.Minute, Time.Second};
  return WideFormat(Field == TimeField::Year ? u"%04d" : u"%02d", Numbers[static_cast<UINTN>(Field)]);
}
