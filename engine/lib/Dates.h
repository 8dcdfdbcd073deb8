// Arithmetic of the Gregorian calendar.
#pragma once

#include "platform/uefi/Hii.h"
#include "platform/uefi/SystemTable.h"

// 31 for a month that does not exist.
UINT8 DaysInMonth(UINT32 Month, UINT32 Year);

// 0 for Sunday to 6 for Saturday.
UINTN GetDayOfWeek(const EFI_TIME& Date);
EFI_STRING_ID GetWeekdayName(const EFI_TIME& Date);
