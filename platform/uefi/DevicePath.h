// Device-path nodes, and the protocol that prints them.
#pragma once

#include "platform/uefi/Base.h"

enum : UINT8 {
  HARDWARE_DEVICE_PATH = 0x01,
  ACPI_DEVICE_PATH = 0x02,
  MESSAGING_DEVICE_PATH = 0x03,
  MEDIA_DEVICE_PATH = 0x04,
  BBS_DEVICE_PATH = 0x05,
  END_DEVICE_PATH_TYPE = 0x7F,
};

// Subtypes, one enumeration for each type.
enum : UINT8 { HW_PCI_DP = 1, HW_PCCARD_DP = 2, HW_MEMMAP_DP = 3, HW_VENDOR_DP = 4, HW_CONTROLLER_DP = 5 };
enum : UINT8 { ACPI_DP = 1, ACPI_EXTENDED_DP = 2, ACPI_ADR_DP = 3 };
enum : UINT8 {
  MSG_ATAPI_DP = 1,
  MSG_SCSI_DP = 2,
  MSG_FIBRECHANNEL_DP = 3,
  MSG_1394_DP = 4,
  MSG_USB_DP = 5,
  MSG_I2O_DP = 6,
  MSG_INFINIBAND_DP = 9,
  MSG_VENDOR_DP = 10,
  MSG_MAC_ADDR_DP = 11,
  MSG_IPv4_DP = 12,
  MSG_IPv6_DP = 13,
  MSG_UART_DP = 14,
  MSG_USB_CLASS_DP = 15,
  MSG_USB_WWID_DP = 16,
  MSG_SATA_DP = 18,
  MSG_NVME_NAMESPACE_DP = 23,
  MSG_URI_DP = 24,
};
enum : UINT8 {
  MEDIA_HARDDRIVE_DP = 1,
  MEDIA_CDROM_DP = 2,
  MEDIA_VENDOR_DP = 3,
  MEDIA_FILEPATH_DP = 4,
  MEDIA_PROTOCOL_DP = 5,
  MEDIA_PIWG_FW_FILE_DP = 6,
  MEDIA_PIWG_FW_VOL_DP = 7,
};
enum : UINT8 { BBS_BBS_DP = 1 };
enum : UINT8 { END_INSTANCE_DEVICE_PATH_SUBTYPE = 0x01, END_ENTIRE_DEVICE_PATH_SUBTYPE = 0xFF };

struct [[gnu::packed]] EFI_DEVICE_PATH_PROTOCOL {
  static constexpr EFI_GUID Guid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  UINT8 Type;
  UINT8 SubType;
  UINT16 Length;  // of the whole node

  constexpr bool Is(UINT8 NodeType, UINT8 NodeSubType) const { return Type == NodeType && SubType == NodeSubType; }
};

struct [[gnu::packed]] PCI_DEVICE_PATH {
  EFI_DEVICE_PATH_PROTOCOL Header;
  UINT8 Function;
  UINT8 Device;
};

struct [[gnu::packed]] ACPI_HID_DEVICE_PATH {
  EFI_DEVICE_PATH_PROTOCOL Header;
  UINT32 HID;
  UINT32 UID;
};

// Also the shape of the firmware-volume and firmware-file nodes.
struct [[gnu::packed]] VENDOR_DEVICE_PATH {
  EFI_DEVICE_PATH_PROTOCOL Header;
  EFI_GUID Guid;
};

struct [[gnu::packed]] SATA_DEVICE_PATH {
  EFI_DEVICE_PATH_PROTOCOL Header;
  UINT16 HBAPortNumber;
  UINT16 PortMultiplierPortNumber;
  UINT16 Lun;
};

struct [[gnu::packed]] MAC_ADDR_DEVICE_PATH {
  EFI_DEVICE_PATH_PROTOCOL Header;
  EFI_MAC_ADDRESS MacAddress;
  UINT8 IfType;
};

struct [[gnu::packed]] HARDDRIVE_DEVICE_PATH {
  EFI_DEVICE_PATH_PROTOCOL Header;
  UINT32 PartitionNumber;
  UINT64 PartitionStart;
  UINT64 PartitionSize;
  UINT8 Signature[16];
  UINT8 MBRType;
  UINT8 SignatureType;
};

// An ASCII description follows.
struct [[gnu::packed]] BBS_BBS_DEVICE_PATH {
  EFI_DEVICE_PATH_PROTOCOL Header;
  UINT16 DeviceType;
  UINT16 StatusFlag;
};

struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
  static constexpr EFI_GUID Guid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  CHAR16*(EFIAPI* ConvertDeviceNodeToText)(const EFI_DEVICE_PATH_PROTOCOL* Node, BOOLEAN DisplayOnly,
                                           BOOLEAN AllowShortcuts);
  CHAR16*(EFIAPI* ConvertDevicePathToText)(const EFI_DEVICE_PATH_PROTOCOL* Path, BOOLEAN DisplayOnly,
                                           BOOLEAN AllowShortcuts);
};
