// The three numbers that the date editor and the time editor each edit.
#pragma once

#include "platform/base/Pool.h"
#include "platform/uefi/SystemTable.h"

enum class TimeField : UINT8 { Day, Month, Year, Hour, Minute, Second };

// The numbers a field can hold. The day's depend on the month and the year; the year's are the editors' own.
struct TimeFieldRange {
  UINT16 First, Last;
};
TimeFieldRange GetTimeFieldRange(const EFI_TIME& Time, TimeField Field);

UINT16 GetTimeField(const EFI_TIME& Time, TimeField Field);
void SetTimeField(EFI_TIME& Time, TimeField Field, UINT16 Value);

// Wraps at the ends of the field's range, without carrying. The day stays within its month.
void StepTimeField(EFI_TIME& Time, TimeField Field, bool Up);

PoolString TimeFieldToText(const EFI_TIME& Time, TimeField Field);
