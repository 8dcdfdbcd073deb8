// The stock firmware has published a logo of its own, which an operating system would find before the driver's.

#include <cstring>

#include "board/Services.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/AcpiTable.h"

namespace Board {

EFI_STATUS WithdrawStockLogo() {
  auto* Tables = Locate<EFI_ACPI_TABLE_PROTOCOL>();
  const auto* List = Locate<EFI_ACPI_SDT_PROTOCOL>();
  if (!Tables || !List) return EFI_SUCCESS;

  const ACPI_TABLE_HEADER* Table;
  UINT32 Versions;
  UINTN Key;
  for (UINTN Index = 0; !EFI_ERROR(List->GetAcpiTable(Index, &Table, &Versions, &Key)); ++Index) {
    if (memcmp(Table->Signature, "BGRT", sizeof Table->Signature) == 0) return Tables->UninstallAcpiTable(Tables, Key);
  }
  return EFI_SUCCESS;
}

}  // namespace Board
