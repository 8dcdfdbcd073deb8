// Board.efi: the board, carrying the driver's volume.

#include "board/Board.h"

#include "board/machine/Log.h"
#include "embedded/CarriedVolume.h"
#include "platform/hardware/Hardware.h"
#include "platform/runtime/Entry.h"
#include "platform/uefi/Console.h"

// Never returns: the firmware would unload the board from under the services that it installed.
EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  Board::Log("board stopped: ", Board::Hex{Board::Run(CarriedVolume())});
  gST->ConOut->OutputString(gST->ConOut, u"\r\nTovu Setup cannot go on. Reset the machine.\r\n");
  HaltMachine();
}
