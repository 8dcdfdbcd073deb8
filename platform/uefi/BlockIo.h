// Block devices: by block, by byte, and what the drive says of itself.
#pragma once

#include "platform/uefi/Base.h"

struct EFI_BLOCK_IO_MEDIA {
  UINT32 MediaId;
  BOOLEAN RemovableMedia;
  BOOLEAN MediaPresent;
  BOOLEAN LogicalPartition;
  BOOLEAN ReadOnly;
  BOOLEAN WriteCaching;
  UINT32 BlockSize;
  UINT32 IoAlign;
  EFI_LBA LastBlock;
};

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID Guid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

  UINT64 Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS(EFIAPI* Reset)(EFI_BLOCK_IO_PROTOCOL* This, BOOLEAN ExtendedVerification);
  EFI_STATUS(EFIAPI* ReadBlocks)(EFI_BLOCK_IO_PROTOCOL* This, UINT32 MediaId, EFI_LBA Lba, UINTN Size, void* Buffer);
  EFI_STATUS(EFIAPI* WriteBlocks)
  (EFI_BLOCK_IO_PROTOCOL* This, UINT32 MediaId, EFI_LBA Lba, UINTN Size, const void* Buffer);
  EFI_STATUS(EFIAPI* FlushBlocks)(EFI_BLOCK_IO_PROTOCOL* This);
};

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID Guid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

  UINT64 Revision;
  EFI_STATUS(EFIAPI* ReadDisk)(EFI_DISK_IO_PROTOCOL* This, UINT32 MediaId, UINT64 Offset, UINTN Size, void* Buffer);
  EFI_STATUS(EFIAPI* WriteDisk)
  (EFI_DISK_IO_PROTOCOL* This, UINT32 MediaId, UINT64 Offset, UINTN Size, const void* Buffer);
};

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID Guid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

  EFI_GUID Interface;
  EFI_STATUS(EFIAPI* Inquiry)(EFI_DISK_INFO_PROTOCOL* This, void* Data, UINT32* Size);
  EFI_STATUS(EFIAPI* Identify)(EFI_DISK_INFO_PROTOCOL* This, void* Data, UINT32* Size);
  EFI_STATUS(EFIAPI* SenseData)(EFI_DISK_INFO_PROTOCOL* This, void* Data, UINT32* Size, UINT8* Count);
  EFI_STATUS(EFIAPI* WhichIde)(EFI_DISK_INFO_PROTOCOL* This, UINT32* Channel, UINT32* Device);
};
