// The ACPI Table protocol, and the boot graphics resource table of the ACPI specification.
#pragma once

#include "platform/uefi/Base.h"

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID Guid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  // The firmware keeps a copy of the table.
  EFI_STATUS(EFIAPI* InstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* This, const void* Table, UINTN Size, UINTN* Key);
  EFI_STATUS(EFIAPI* UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* This, UINTN Key);
};

struct [[gnu::packed]] ACPI_TABLE_HEADER {
  CHAR8 Signature[4];
  UINT32 Length;
  UINT8 Revision;
  UINT8 Checksum;  // makes the table's bytes sum to zero
  CHAR8 OemId[6];
  CHAR8 OemTableId[8];
  UINT32 OemRevision;
  CHAR8 CreatorId[4];
  UINT32 CreatorRevision;
};

// The start of the PI specification's protocol that lists the installed tables.
struct EFI_ACPI_SDT_PROTOCOL {
  static constexpr EFI_GUID Guid = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;

  UINT32 AcpiVersion;
  EFI_STATUS(EFIAPI* GetAcpiTable)(UINTN Index, const ACPI_TABLE_HEADER** Table, UINT32* Versions, UINTN* Key);
};

constexpr UINT8 BGRT_STATUS_DISPLAYED = 0x01;
constexpr UINT8 BGRT_IMAGE_BITMAP = 0;

struct [[gnu::packed]] ACPI_BGRT {
  ACPI_TABLE_HEADER Header;
  UINT16 Version;
  UINT8 Status;
  UINT8 ImageType;
  EFI_PHYSICAL_ADDRESS ImageAddress;
  UINT32 ImageOffsetX;
  UINT32 ImageOffsetY;
};
static_assert(sizeof(ACPI_BGRT) == 56);
