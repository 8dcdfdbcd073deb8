#include "platform/uefi/SystemTable.h"

EFI_HANDLE gImageHandle;
EFI_SYSTEM_TABLE* gST;
EFI_BOOT_SERVICES* gBS;
EFI_RUNTIME_SERVICES* gRT;

void RecordSystemTable(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE* SystemTable) {
  gImageHandle = ImageHandle;
  gST = SystemTable;
  gBS = SystemTable->BootServices;
  gRT = SystemTable->RuntimeServices;
}

void ResealSystemTable() {
  gST->Hdr.CRC32 = 0;
  UINT32 Crc = 0;
  gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &Crc);
  gST->Hdr.CRC32 = Crc;
}
