// Finds the BGRT as an operating system does, and compares its picture and its status with the screen.

#include "platform/base/ByteReader.h"
#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"
#include "platform/canvas/codecs/BltPicture.h"
#include "platform/canvas/codecs/BmpFormat.h"
#include "platform/uefi/AcpiTable.h"
#include "tests/vm/programs/Guest.h"

namespace {

constexpr EFI_GUID ACPI_ROOT_GUID = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;

struct [[gnu::packed]] ACPI_ROOT {
  UINT8 Legacy[24];
  const ACPI_TABLE_HEADER* Xsdt;
};

const ACPI_BGRT* FindBgrt() {
  const auto* Xsdt = static_cast<ACPI_ROOT*>(GetConfigurationTableByGuid(ACPI_ROOT_GUID))->Xsdt;
  for (ByteReader Entries{Xsdt + 1, Xsdt->Length - sizeof *Xsdt}; !Entries.Empty();) {
    const auto* Table = Entries.Read<const ACPI_BGRT*>();
    if (memcmp(Table->Header.Signature, "BGRT", 4) == 0) return Table;
  }
  return nullptr;
}

bool IsOnScreen(const BltPicture& Logo, UINTN X, UINTN Y) {
  auto* Display = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  const UINTN Count = Logo.PixelWidth * Logo.PixelHeight;
  const auto Screen = AllocArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(Count);
  Display->Blt(Display, Screen.Get(), EfiBltVideoToBltBuffer, X, Y, 0, 0, Logo.PixelWidth, Logo.PixelHeight, 0);
  for (UINTN Index = 0; Index < Count; ++Index) {
    if (memcmp(&Screen[Index], &Logo.Blt[Index], offsetof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL, Reserved)) != 0) return false;
  }
  return true;
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  const ACPI_BGRT* Table = FindBgrt();
  CHECK(Table);
  if (!Table) return ChecksDone();

  UINT8 Sum = 0;
  for (const UINT8 Byte : BytesOf(*Table)) Sum += Byte;
  CHECK(Sum == 0 && Table->Header.Length == sizeof *Table && Table->Version == 1);

  const auto* File = reinterpret_cast<const BMP_HEADER*>(Table->ImageAddress);
  BltPicture Logo;
  CHECK(BmpToBlt(BytesAt(File, File->FileSize), Logo) == EFI_SUCCESS);
  const bool Shown = IsOnScreen(Logo, Table->ImageOffsetX, Table->ImageOffsetY);
  Log("logo of ", Logo.PixelWidth, " x ", Logo.PixelHeight, ", status ", Table->Status, ", ",
      Shown ? "on the screen" : "gone");
  CHECK(((Table->Status & 1) != 0) == Shown);
  return ChecksDone();
}
