// The board's log, which goes to the machine's debug port.
#pragma once

#include <string_view>

#include "platform/uefi/Base.h"

namespace Board {

struct Hex {
  UINT64 Value;
  UINTN Digits = 1;  // at least
};

void WriteLog(std::string_view Text);
void WriteLog(const CHAR16* Text);  // as UTF-8
void WriteLog(UINT64 Number);
void WriteLog(Hex Number);
void BeginLogLine();

// One line, headed by the time-stamp counter: Log("found ", Count, " disks").
template <class... Pieces>
void Log(const Pieces&... Each) {
  BeginLogLine();
  (WriteLog(Each), ...);
  WriteLog("\n");
}

}  // namespace Board
