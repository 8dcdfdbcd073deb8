#include "engine/lib/Dates.h"

#include "strings/Weekdays.h"

namespace {

constexpr UINT32 FEBRUARY = 2, MONTHS_PER_YEAR = 12, DAYS_PER_WEEK = 7;
constexpr UINT8 MONTH_LENGTHS[MONTHS_PER_YEAR] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(UINT32 Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

}  // namespace

UINT8 DaysInMonth(UINT32 Month, UINT32 Year) {
  if (Month < 1 || Month > MONTHS_PER_YEAR) return MONTH_LENGTHS[0];
  return MONTH_LENGTHS[Month - 1] + (Month == FEBRUARY && IsLeapYear(Year));
}

// Zeller's congruence. Its year starts in March, so that the leap day comes last.
UINTN GetDayOfWeek(const EFI_TIME& Date) {
  const bool Early = Date.Month <= FEBRUARY;
  const UINT32 Month = Date.Month + (Early ? MONTHS_PER_YEAR : 0) - FEBRUARY;
  const UINT32 Year = Date.Year - Early, InCentury = Year % 100, Century = Year / 100;
  return (Date.Day + (13 * Month - 1) / 5 + InCentury + InCentury / 4 + Century / 4 + 5 * Century) % DAYS_PER_WEEK;
}

EFI_STRING_ID GetWeekdayName(const EFI_TIME& Date) { return STR_SUNDAY + GetDayOfWeek(Date); }
