// The variables and signals through which the rest of the firmware takes part in booting.
#pragma once

#include "platform/uefi/Base.h"

// What "BootFlow" (UINT32) asks of the handshake.
enum BOOT_FLOW : UINT32 {
  BOOT_FLOW_NORMAL = 0,
  BOOT_FLOW_ERROR_PAGE = 1,
  BOOT_FLOW_RECOVERY_PAGE = 2,
  BOOT_FLOW_FIRMWARE_UI = 4,
  BOOT_FLOW_NO_SETUP = 5,
  BOOT_FLOW_BOOT_MENU = 6,
  BOOT_FLOW_RETURN_AFTER_BOOT = 7,
  BOOT_FLOW_SERVICE_PAGE = 9,
  BOOT_FLOW_HOT_KEY_OPTION = 10,
  BOOT_FLOW_IMAGE = 11,
  BOOT_FLOW_REGISTERED_HOT_KEY = 0x1005,
  BOOT_FLOW_UPDATE_REQUEST = 0xA001,
  BOOT_FLOW_MAIN_PAGE = 0xA002,
};

inline constexpr EFI_GUID BOOT_FLOW_GUID = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;
inline constexpr EFI_GUID TPM_BOOT_FLOW_GUID = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;

// "EnterNimoUpdate" (UINT8): 1 asks for BOOT_FLOW_UPDATE_REQUEST.
inline constexpr EFI_GUID UPDATE_REQUEST_GUID = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;

// Of the UINT16 counters "BootManager" (and of "DisabledDevs"), "DriverManager" and "BootNowCount".
inline constexpr EFI_GUID BOOT_MANAGER_GUID = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
inline constexpr EFI_GUID DRIVER_MANAGER_GUID = "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid;
inline constexpr EFI_GUID BOOT_NOW_COUNT_GUID = "052E6EB0-F240-42C5-8309-45874545C6B4"_guid;

// Of "LegacyDevOrder", and of the UINT16 counters "LegacyDev" and "LegacyGroup".
inline constexpr EFI_GUID LEGACY_DEV_ORDER_GUID = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;

// "LegacyDevOrder" is a sequence of these, each followed by its UINT16 BBS indexes, highest priority first.
struct [[gnu::packed]] LEGACY_GROUP_HEADER {
  UINT32 BbsType;
  UINT16 Length;  // of this field and the indexes
};
constexpr UINT16 LEGACY_DEVICE_DISABLED = 0xFF00;

// The device paths of the disabled legacy devices, one after the other.
inline constexpr CHAR16 DISABLED_DEVICES_NAME[] = u"DisabledDevs";

inline constexpr EFI_GUID DEFAULT_BOOT_ORDER_GUID = "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid;
inline constexpr EFI_GUID DEFAULT_DRIVER_ORDER_GUID = "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid;
inline constexpr EFI_GUID DEFAULT_LEGACY_DEV_ORDER_GUID = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;

// "BbsPopupCalled" (UINT32) tells that the boot was chosen in a boot menu.
inline constexpr EFI_GUID BBS_POPUP_CALLED_GUID = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
constexpr UINT32 BBS_POPUP_CALLED = 0x55AA55AA;

inline constexpr EFI_GUID BEFORE_BOOT_SIGNAL = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr EFI_GUID AFTER_BOOT_SIGNAL = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
inline constexpr EFI_GUID DEFAULT_BOOT_FILE_FAILED_SIGNAL = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;
inline constexpr EFI_GUID BOOT_ORDER_CHANGED_SIGNAL = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;

// Installed, without an interface, while an entry of a boot menu is launched.
inline constexpr EFI_GUID MENU_LAUNCH_MARKER_GUID = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

// The firmware file that is started when nothing else boots.
inline constexpr EFI_GUID LAST_RESORT_APPLICATION_GUID = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// Does the booting itself under BOOT_FLOW_RETURN_AFTER_BOOT.
struct RETURN_AFTER_BOOT_PROTOCOL {
  static constexpr EFI_GUID Guid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  EFI_STATUS(EFIAPI* Launch)();
};
