// The real-time clock, which follows the virtual clock from 15 January 2024, 12:00:00.
#include <ctime>

#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr int TM_FIRST_YEAR = 1900;
constexpr UINT16 EARLIEST_YEAR = 1998, LATEST_YEAR = 2099;

time_t SecondsOf(const EFI_TIME& Time) {
  // A tm counts months from 0 and years from 1900, so January 2024 is month 0 of year 124. The
  // call below reads the fields as UTC, whatever the time zone of the host.
  tm Fields{Time.Second, Time.Minute, Time.Hour, Time.Day, Time.Month - 1, Time.Year - TM_FIRST_YEAR};
  return timegm(&Fields);
}

EFI_TIME TimeOf(time_t Count) {
  tm Fields;
  gmtime_r(&Count, &Fields);
  EFI_TIME Time{.TimeZone = EFI_UNSPECIFIED_TIMEZONE};
  Time.Year = Fields.tm_year + TM_FIRST_YEAR;
  Time.Month = Fields.tm_mon + 1;
  Time.Day = Fields.tm_mday;
  Time.Hour = Fields.tm_hour;
  Time.Minute = Fields.tm_min;
  Time.Second = Fields.tm_sec;
  return Time;
}

// AtPowerOn is the date at which the virtual clock stood at zero. Wakeup is computed from it and
// so must be declared after it.
struct RealTimeClock {
  time_t AtPowerOn = SecondsOf({2024, 1, 15, 12});
  EFI_TIME Wakeup = TimeOf(AtPowerOn);
  bool WakeupEnabled = false;
};

time_t SecondsRun() { return static_cast<time_t>(Now() / Seconds(1)); }

// A field that is out of range carries into its neighbour on the way there and back.
bool IsValid(const EFI_TIME* Time) {
  if (!Time || Time->Year < EARLIEST_YEAR || Time->Year > LATEST_YEAR) return false;
  // 30 February 2024 comes back as 1 March, differs from what went in and is refused.
  const EFI_TIME Carried = TimeOf(SecondsOf(*Time));
  // Compares the year down to the second; the nanoseconds and the time zone lie behind Pad1 and
  // are not looked at.
  return memcmp(&Carried, Time, offsetof(EFI_TIME, Pad1)) == 0;
}

EFI_STATUS EFIAPI GetTime(EFI_TIME* Time, EFI_TIME_CAPABILITIES* Capabilities) {
  if (!Time) return EFI_INVALID_PARAMETER;
  // Counted before the clock is read, so a loop that only asks for the time sees it move.
  NoteBusyRead();
  *Time = TimeOf(The<RealTimeClock>().AtPowerOn + SecondsRun());
  if (Capabilities) *Capabilities = {.Resolution = 1};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetTime(const EFI_TIME* Time) {
  if (!IsValid(Time)) return EFI_INVALID_PARAMETER;
  // Moves the start and not the clock: setting 12:00:00 after a run of 30 seconds stores 11:59:30,
  // and GetTime then gives 12:00:00.
  The<RealTimeClock>().AtPowerOn = SecondsOf(*Time) - SecondsRun();
  return EFI_SUCCESS;
}

// The alarm is only remembered and never goes off, so it is never pending.
EFI_STATUS EFIAPI GetWakeupTime(BOOLEAN* Enabled, BOOLEAN* Pending, EFI_TIME* Time) {
  if (!Enabled || !Pending || !Time) return EFI_INVALID_PARAMETER;
  *Enabled = The<RealTimeClock>().WakeupEnabled;
  *Pending = false;
  *Time = The<RealTimeClock>().Wakeup;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetWakeupTime(BOOLEAN Enable, const EFI_TIME* Time) {
  if (Enable && !IsValid(Time)) return EFI_INVALID_PARAMETER;
  The<RealTimeClock>().WakeupEnabled = Enable;
  // Disabling ignores Time, which may then be null, and keeps the last wakeup time.
  if (Enable) The<RealTimeClock>().Wakeup = *Time;
  return EFI_SUCCESS;
}

}  // namespace

void InstallTimeServices(EFI_RUNTIME_SERVICES& Services) {
  Services.GetTime = GetTime;
  Services.SetTime = SetTime;
  Services.GetWakeupTime = GetWakeupTime;
  Services.SetWakeupTime = SetWakeupTime;
}

}  // namespace Host
