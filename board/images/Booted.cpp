// Booted.efi: stands in for an operating system on the reference machine's disk.

#include "board/machine/Log.h"
#include "platform/base/Nvram.h"
#include "platform/runtime/Entry.h"
#include "platform/uefi/Console.h"

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  const UINT16 Option = ReadNvramValue<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE).value_or(UINT16_MAX);
  Board::Log("booted Boot", Board::Hex{Option, 4});

  // The boot manager gives a loader five minutes.
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  gST->ConOut->SetAttribute(gST->ConOut, EFI_TEXT_ATTR(EFI_LIGHTCYAN, EFI_BLACK));
  gST->ConOut->ClearScreen(gST->ConOut);
  gST->ConOut->OutputString(gST->ConOut, u"\r\n  Tovu Setup has booted this disk.\r\n\r\n");
  gST->ConOut->SetAttribute(gST->ConOut, EFI_TEXT_ATTR(EFI_LIGHTGRAY, EFI_BLACK));
  gST->ConOut->OutputString(gST->ConOut, u"  Press a key to go back to the firmware.\r\n");

  UINTN Index;
  EFI_INPUT_KEY Key;
  RETURN_IF_ERROR(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &Index));
  return gST->ConIn->ReadKeyStroke(gST->ConIn, &Key);
}
