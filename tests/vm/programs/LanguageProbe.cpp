// Logs the global language variables as a boot loader reads them, a line each: "language Name HH HH ...", or
// "language Name absent".

#include "platform/base/Nvram.h"
#include "tests/vm/programs/Guest.h"

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  for (const CHAR16* Name : {u"Lang", u"LangCodes", u"PlatformLang", u"PlatformLangCodes"}) {
    const ByteBuffer Value = ReadNvramVariable(Name, EFI_GLOBAL_VARIABLE);
    const TplGuard WholeLine{TPL_NOTIFY};
    Board::BeginLogLine();
    Board::WriteLog("language ");
    Board::WriteLog(Name);
    if (Value.Empty()) Board::WriteLog(" absent");
    for (const UINT8 Byte : Value.Span()) {
      Board::WriteLog(" ");
      Board::WriteLog(Hex{Byte, 2});
    }
    Board::WriteLog("\n");
  }
  return ChecksDone();
}
