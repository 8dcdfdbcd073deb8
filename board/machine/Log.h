// The board's log, which goes to the machine's debug port.
#pragma once

#include <string_view>

#include "platform/base/Event.h"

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
  const TplGuard WholeLine{TPL_NOTIFY};  // or a timer's line could land in the middle of this one
  BeginLogLine();
  (WriteLog(Each), ...);
  WriteLog("\n");
}

}  // namespace Board
