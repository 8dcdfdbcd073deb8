// The three numbers that the date editor and the time editor each edit.
#pragma once

#include "platform/base/Pool.h"
#include "platform/uefi/SystemTable.h"

enum class TimeField : UINT8 { Day, Month, Year, Hour, Minute, Second };

// Wraps at the ends of the field's range, without carrying. The day stays within its month.
void StepTimeField(EFI_TIME& Time, TimeField Field, bool Up);

PoolString TimeFieldToText(const EFI_TIME& Time, TimeField Field);
