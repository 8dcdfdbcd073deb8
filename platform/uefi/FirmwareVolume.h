// Firmware volumes of the UEFI Platform Initialization specification: their layout, and the protocol that reads them.
#pragma once

#include "platform/uefi/Base.h"

inline constexpr EFI_GUID EFI_FIRMWARE_FILE_SYSTEM2_GUID = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;
inline constexpr EFI_GUID EFI_FIRMWARE_FILE_SYSTEM3_GUID = "5473C07A-3DCB-4DCA-BD6F-1E9689E7349A"_guid;

constexpr UINT32 EFI_FVH_SIGNATURE = 0x4856465F;  // "_FVH"
constexpr UINT32 EFI_FVB2_ERASE_POLARITY = 0x800;

// The block map follows. The 16-bit words of all HeaderLength bytes add up to zero.
struct [[gnu::packed]] EFI_FIRMWARE_VOLUME_HEADER {
  UINT8 ZeroVector[16];
  EFI_GUID FileSystemGuid;
  UINT64 FvLength;
  UINT32 Signature;
  UINT32 Attributes;
  UINT16 HeaderLength;
  UINT16 Checksum;
  UINT16 ExtHeaderOffset;
  UINT8 Reserved;
  UINT8 Revision;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_HEADER) == 56);

struct [[gnu::packed]] EFI_FIRMWARE_VOLUME_EXT_HEADER {
  EFI_GUID FvName;
  UINT32 ExtHeaderSize;
};

using EFI_FV_FILETYPE = UINT8;
enum : EFI_FV_FILETYPE {
  EFI_FV_FILETYPE_ALL = 0x00,
  EFI_FV_FILETYPE_RAW = 0x01,
  EFI_FV_FILETYPE_FREEFORM = 0x02,
  EFI_FV_FILETYPE_DRIVER = 0x07,
  EFI_FV_FILETYPE_APPLICATION = 0x09,
  EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B,
  EFI_FV_FILETYPE_FFS_PAD = 0xF0,
};

constexpr UINT8 FFS_ATTRIB_LARGE_FILE = 0x01;  // a 64-bit size follows the header
constexpr UINT8 FFS_ATTRIB_CHECKSUM = 0x40;
constexpr UINTN FFS_FILE_ALIGNMENT = 8;
constexpr UINTN FFS_SECTION_ALIGNMENT = 4;

struct [[gnu::packed]] EFI_FFS_FILE_HEADER {
  EFI_GUID Name;
  UINT8 HeaderChecksum;
  UINT8 FileChecksum;
  EFI_FV_FILETYPE Type;
  UINT8 Attributes;
  UINT32 Size : 24;  // with this header
  UINT32 State : 8;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER) == 24);

using EFI_SECTION_TYPE = UINT8;
enum : EFI_SECTION_TYPE {
  EFI_SECTION_ALL = 0x00,
  EFI_SECTION_COMPRESSION = 0x01,
  EFI_SECTION_GUID_DEFINED = 0x02,
  EFI_SECTION_PE32 = 0x10,
  EFI_SECTION_DXE_DEPEX = 0x13,
  EFI_SECTION_USER_INTERFACE = 0x15,
  EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17,
  EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18,
  EFI_SECTION_RAW = 0x19,
};

constexpr UINT32 EFI_SECTION_EXTENDED_SIZE = 0xFFFFFF;  // as a Size: the real one follows the header, in 32 bits

struct [[gnu::packed]] EFI_COMMON_SECTION_HEADER {
  UINT32 Size : 24;  // with this header
  UINT32 Type : 8;
};
static_assert(sizeof(EFI_COMMON_SECTION_HEADER) == 4);

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID Guid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  // Both reads allocate their answer when *Buffer is null.
  EFI_STATUS(EFIAPI* ReadFile)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, const EFI_GUID* Name, void** Buffer, UINTN* Size, EFI_FV_FILETYPE* Type,
   UINT32* Attributes, UINT32* AuthenticationStatus);
  EFI_STATUS(EFIAPI* ReadSection)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, const EFI_GUID* Name, EFI_SECTION_TYPE Type, UINTN Instance, void** Buffer,
   UINTN* Size, UINT32* AuthenticationStatus);
  void* WriteFile;
  EFI_STATUS(EFIAPI* GetNextFile)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, void* Key, EFI_FV_FILETYPE* Type, EFI_GUID* Name, UINT32* Attributes,
   UINTN* Size);
  UINT32 KeySize;
  EFI_HANDLE ParentHandle;
  void* GetInfo;
  void* SetInfo;
};
