// File systems, files and the Load File protocol.
#pragma once

#include "platform/uefi/DevicePath.h"

constexpr UINT64 EFI_FILE_MODE_READ = 0x1;
constexpr UINT64 EFI_FILE_MODE_WRITE = 0x2;
constexpr UINT64 EFI_FILE_MODE_CREATE = UINT64{1} << 63;

constexpr UINT64 EFI_FILE_READ_ONLY = 0x01;
constexpr UINT64 EFI_FILE_HIDDEN = 0x02;
constexpr UINT64 EFI_FILE_SYSTEM = 0x04;
constexpr UINT64 EFI_FILE_DIRECTORY = 0x10;
constexpr UINT64 EFI_FILE_ARCHIVE = 0x20;

struct EFI_FILE_INFO {
  static constexpr EFI_GUID Guid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  UINT64 Size;  // of this record with its name
  UINT64 FileSize;
  UINT64 PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  UINT64 Attribute;
  CHAR16 FileName[];
};

struct EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID Guid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  UINT64 Size;  // of this record with its label
  BOOLEAN ReadOnly;
  UINT64 VolumeSize;
  UINT64 FreeSpace;
  UINT32 BlockSize;
  CHAR16 VolumeLabel[];
};

struct EFI_FILE_PROTOCOL {
  UINT64 Revision;
  EFI_STATUS(EFIAPI* Open)
  (EFI_FILE_PROTOCOL* This, EFI_FILE_PROTOCOL** File, const CHAR16* Name, UINT64 Mode, UINT64 Attributes);
  EFI_STATUS(EFIAPI* Close)(EFI_FILE_PROTOCOL* This);
  EFI_STATUS(EFIAPI* Delete)(EFI_FILE_PROTOCOL* This);
  EFI_STATUS(EFIAPI* Read)(EFI_FILE_PROTOCOL* This, UINTN* Size, void* Buffer);
  EFI_STATUS(EFIAPI* Write)(EFI_FILE_PROTOCOL* This, UINTN* Size, const void* Buffer);
  EFI_STATUS(EFIAPI* GetPosition)(EFI_FILE_PROTOCOL* This, UINT64* Position);
  EFI_STATUS(EFIAPI* SetPosition)(EFI_FILE_PROTOCOL* This, UINT64 Position);
  EFI_STATUS(EFIAPI* GetInfo)(EFI_FILE_PROTOCOL* This, const EFI_GUID* Type, UINTN* Size, void* Buffer);
  EFI_STATUS(EFIAPI* SetInfo)(EFI_FILE_PROTOCOL* This, const EFI_GUID* Type, UINTN Size, const void* Buffer);
  EFI_STATUS(EFIAPI* Flush)(EFI_FILE_PROTOCOL* This);
};

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID Guid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  UINT64 Revision;
  EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* This, EFI_FILE_PROTOCOL** Root);
};

struct EFI_LOAD_FILE_PROTOCOL {
  static constexpr EFI_GUID Guid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

  EFI_STATUS(EFIAPI* LoadFile)
  (EFI_LOAD_FILE_PROTOCOL* This, const EFI_DEVICE_PATH_PROTOCOL* Path, BOOLEAN BootPolicy, UINTN* Size, void* Buffer);
};
