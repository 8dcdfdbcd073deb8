// FlashDriver.efi: the flash service as a capsule carries it.

#include "board/Services.h"
#include "board/machine/Log.h"
#include "platform/runtime/Entry.h"

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  Board::Log("capsule's flash driver started");
  return Board::InstallFlashService();
}
