// The SMBIOS tables: the protocol that walks them, and the structures as far as they are read here.
#pragma once

#include "platform/uefi/Base.h"

using EFI_SMBIOS_HANDLE = UINT16;
constexpr EFI_SMBIOS_HANDLE SMBIOS_HANDLE_PI_RESERVED = 0xFFFE;  // starts a walk

// Length bytes are followed by the structure's strings, which its fields number from 1.
struct [[gnu::packed]] EFI_SMBIOS_TABLE_HEADER {
  UINT8 Type;
  UINT8 Length;
  EFI_SMBIOS_HANDLE Handle;
};

struct [[gnu::packed]] SMBIOS_PROCESSOR_INFORMATION {
  static constexpr UINT8 Type = 4;

  EFI_SMBIOS_TABLE_HEADER Header;
  UINT8 Unread[18];
  UINT16 CurrentSpeed;  // MHz
};

struct [[gnu::packed]] SMBIOS_MEMORY_DEVICE {
  static constexpr UINT8 Type = 17;
  static constexpr UINT16 SizeIsExtended = 0x7FFF, SizeIsInKilobytes = 0x8000;

  EFI_SMBIOS_TABLE_HEADER Header;
  UINT8 Unread0[8];
  UINT16 Size;  // MB
  UINT8 Unread1[9];
  UINT8 Manufacturer;
  UINT8 Unread2[4];
  UINT32 ExtendedSize;
};

struct EFI_SMBIOS_PROTOCOL {
  static constexpr EFI_GUID Guid = "03583FF6-CB36-4940-947E-B9B39F4AFAF7"_guid;

  void* Add;
  void* UpdateString;
  void* Remove;
  EFI_STATUS(EFIAPI* GetNext)
  (const EFI_SMBIOS_PROTOCOL* This, EFI_SMBIOS_HANDLE* Handle, const UINT8* Type, EFI_SMBIOS_TABLE_HEADER** Record,
   EFI_HANDLE* Producer);
};
