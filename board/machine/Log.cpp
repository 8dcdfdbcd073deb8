/*
 * Writes text and numbers byte by byte to the debug port, with UTF-16 turned into UTF-8 and no
 * buffer in between.
 */
#include "board/machine/Log.h"

#include "platform/base/Text.h"
#include "platform/hardware/Hardware.h"

namespace Board {
namespace {

constexpr UINT16 DEBUG_PORT = 0x402;

void Put(UINT8 Byte) { IoWrite8(DEBUG_PORT, Byte); }

// Recursion puts the higher digits out first, and Digits pads with zeros: 0xA with four digits
// becomes "000A".
void PutNumber(UINT64 Value, UINTN Base, UINTN Digits) {
  if (Value >= Base || Digits > 1) PutNumber(Value / Base, Base, Digits > 1 ? Digits - 1 : 1);
  Put("0123456789ABCDEF"[Value % Base]);
}

void PutUtf8(CHAR16 Char) {
  // Each continuation byte carries six bits, so U+20AC goes out as E2 82 AC.
  const auto Continuation = [Char](int Shift) { return 0x80 | (Char >> Shift & 0x3F); };
  if (Char < 0x80) return Put(Char);
  if (Char < 0x800) {
    Put(0xC0 | Char >> 6);
  } else {
    Put(0xE0 | Char >> 12);
    Put(Continuation(6));
  }
  Put(Continuation(0));
}

}  // namespace

void WriteLog(std::string_view Text) {
  for (const char Char : Text) Put(Char);
}

void WriteLog(const CHAR16* Text) {
  for (const CHAR16 Char : ViewOf(Text)) PutUtf8(Char);
}

void WriteLog(UINT64 Number) { PutNumber(Number, 10, 1); }
void WriteLog(Hex Number) { PutNumber(Number.Value, 16, Number.Digits); }

void BeginLogLine() {
  WriteLog("[");
  WriteLog(ReadTsc());
  WriteLog("] ");
}

}  // namespace Board
