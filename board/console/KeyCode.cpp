// The key-code protocol, over the console's Text Input Ex.

#include "platform/services/KeyCode.h"

#include "board/Services.h"
#include "board/console/KeyCode.h"
#include "board/machine/Log.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* gKeyboard;
CHAR16 gTyped;

// The driver drops type-ahead, so whoever types from outside the machine needs to know when it is listening again. It
// has taken a key once it has found the queue empty behind it, and has handled it when it comes back to look again.
enum class Receipt { None, Taken, Handled } gReceiptDue;

void LogReceipt() {
  if (gReceiptDue == Receipt::None) return;
  Log(gReceiptDue == Receipt::Taken ? "key taken" : "key handled");
  gReceiptDue = gReceiptDue == Receipt::Taken ? Receipt::Handled : Receipt::None;
}

EFI_STATUS EFIAPI Reset(KEY_CODE_PROTOCOL*, BOOLEAN ExtendedVerification) {
  return gKeyboard->Reset(gKeyboard, ExtendedVerification);
}

EFI_STATUS EFIAPI ReadKey(KEY_CODE_PROTOCOL*, EXTENDED_KEY_DATA* Key) {
  if (!Key) return EFI_INVALID_PARAMETER;
  if (gTyped != CHAR_NULL) {
    *Key = {.UnicodeChar = std::exchange(gTyped, CHAR_NULL)};
    return EFI_SUCCESS;
  }
  EFI_KEY_DATA Data{};
  const EFI_STATUS Status = gKeyboard->ReadKeyStrokeEx(gKeyboard, &Data);
  *Key = {Data.Key.ScanCode, Data.Key.UnicodeChar, Data.KeyState.KeyShiftState, Data.KeyState.KeyToggleState};
  if (EFI_ERROR(Status)) {
    LogReceipt();
  } else if (!Key->IsEmpty()) {
    gReceiptDue = Receipt::Taken;
  }
  return Status;
}

KEY_CODE_PROTOCOL gKeyCode{Reset, ReadKey};

}  // namespace

void TypeCharacter(CHAR16 Character) { gTyped = Character; }

EFI_STATUS InstallKeyCode() {
  gKeyboard = ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  if (!gKeyboard) return EFI_NOT_FOUND;
  gKeyCode.WaitForKeyEx = gKeyboard->WaitForKeyEx;
  return InstallProtocol(gST->ConsoleInHandle, &gKeyCode);
}

}  // namespace Board
