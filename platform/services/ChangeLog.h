// The variable in which the save page leaves its list of changes.
#pragma once

#include "platform/uefi/Base.h"

// Terminated UTF-16 strings, end to end: one or more blocks of a time stamp and a line for each change.
struct CHANGE_LOG {
  static constexpr CHAR16 Name[] = u"BiosEventLog";
  static constexpr EFI_GUID Guid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
};
