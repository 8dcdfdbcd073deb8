#include "engine/post/logo/Bgrt.h"

#include <algorithm>

#include "platform/base/Protocol.h"
#include "platform/canvas/codecs/BmpWriter.h"
#include "platform/uefi/AcpiTable.h"

ACPI_BGRT* gBgrtTable;
UINTN gBgrtTableKey;

namespace {

// Whoever is shown the table may put a larger picture in the place of ours.
constexpr UINTN MinimumImageBufferSize = 4 * 1024 * 1024;

constexpr ACPI_TABLE_HEADER BgrtHeader{
    .Signature = {'B', 'G', 'R', 'T'},
    .Length = sizeof(ACPI_BGRT),
    .Revision = 1,
    .Checksum = 0,
    .OemId = {'N', 'O', 'R', 'V', 'I', 'K'},
    .OemTableId = "V O K ",
    .OemRevision = 0x01072009,
    .CreatorId = {'V', 'O', 'K', ' '},
    .CreatorRevision = 0x00010013,
};
constexpr UINT16 BgrtVersion = 1;

PoolPtr<UINT8> CaptureDrawnAreaToBmp(const PIXEL_RECT& Area) {
  const PIXEL_IMAGE Image = ReadScreenArea(Area);
  if (!Image) return nullptr;
  const UINTN Size = BmpFileSize(Area.Width, Area.Height);
  PoolPtr<UINT8> File = AllocArray<UINT8>(std::max(Size, MinimumImageBufferSize));
  if (File) BltToBmp(Image.Pixels.Get(), Area.Width, Area.Height, File.Get());
  return File;
}

EFI_STATUS Publish(EFI_ACPI_TABLE_PROTOCOL* Acpi, ACPI_BGRT& Table) {
  UINT8 Sum = 0;
  for (const UINT8 Byte : BytesOf(Table)) Sum += Byte;
  Table.Header.Checksum -= Sum;
  return Acpi->InstallAcpiTable(Acpi, &Table, sizeof Table, &gBgrtTableKey);
}

// Null when the table could not be taken back.
EFI_ACPI_TABLE_PROTOCOL* Withdraw() {
  auto* Acpi = Locate<EFI_ACPI_TABLE_PROTOCOL>();
  return Acpi && !EFI_ERROR(Acpi->UninstallAcpiTable(Acpi, gBgrtTableKey)) ? Acpi : nullptr;
}

EFI_STATUS EFIAPI InvalidateBootLogo() {
  ClearBgrtDisplayedStatus();
  return EFI_SUCCESS;
}

}  // namespace

BOOT_LOGO_STATE_PROTOCOL BootLogoInvalidateInterface{InvalidateBootLogo};

void InstallBgrt(const PIXEL_RECT& Area) {
  auto* Acpi = Locate<EFI_ACPI_TABLE_PROTOCOL>();
  if (!Acpi || Area.Width == 0) return;
  PoolPtr<UINT8> Image = CaptureDrawnAreaToBmp(Area);
  PoolPtr<ACPI_BGRT> Table = MakePool<ACPI_BGRT>(ACPI_BGRT{
      .Header = BgrtHeader,
      .Version = BgrtVersion,
      .Status = BGRT_STATUS_DISPLAYED,
      .ImageType = BGRT_IMAGE_BITMAP,
      .ImageAddress = reinterpret_cast<UINTN>(Image.Get()),
      .ImageOffsetX = UINT32(Area.X),
      .ImageOffsetY = UINT32(Area.Y),
  });
  if (!Image || !Table || EFI_ERROR(Publish(Acpi, *Table))) return;
  static_cast<void>(Image.Release());  // the table owns it now
  gBgrtTable = Table.Release();
}

void ClearBgrtDisplayedStatus() {
  if (!gBgrtTable || !(gBgrtTable->Status & BGRT_STATUS_DISPLAYED)) return;
  if (EFI_ACPI_TABLE_PROTOCOL* Acpi = Withdraw()) {
    gBgrtTable->Status &= ~BGRT_STATUS_DISPLAYED;
    Publish(Acpi, *gBgrtTable);
  }
}

void RemoveBgrt() {
  if (!gBgrtTable || !Withdraw()) return;
  FreePool(reinterpret_cast<void*>(gBgrtTable->ImageAddress));
  FreePoolAndNull(&gBgrtTable);
}
