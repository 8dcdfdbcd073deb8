// The pictures of the POST screen: the board's files, its optional picture services, and the driver's logo state.
#pragma once

#include "platform/services/PostManager.h"

// Firmware-volume files whose raw section is a BMP or JPEG picture.
inline constexpr EFI_GUID LOGO_FILE = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
inline constexpr EFI_GUID TEXT_SCREEN_LOGO_FILE = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
inline constexpr EFI_GUID PROMPT_PICTURE_FILE = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;  // for 4K screens

// Further pictures to go with the logo.
struct EFI_OEM_BADGING_PROTOCOL {
  static constexpr EFI_GUID Guid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Gives the picture numbered *Instance in pool memory and advances *Instance; fails after the last.
  EFI_STATUS(EFIAPI* GetImage)
  (EFI_OEM_BADGING_PROTOCOL* This, UINT32* Instance, UINT32* Format, UINT8** Image, UINTN* ImageSize,
   PLACEMENT* Placement, UINTN* X, UINTN* Y);
};

// The picture of the boot flow that shows one.
struct BOOT_FLOW_IMAGE_PROTOCOL {
  static constexpr EFI_GUID Guid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  EFI_STATUS(EFIAPI* Finish)(BOOT_FLOW_IMAGE_PROTOCOL* This);
  // A BMP file, which stays the service's.
  EFI_STATUS(EFIAPI* GetImage)(BOOT_FLOW_IMAGE_PROTOCOL* This, UINTN* X, UINTN* Y, const UINT8** Image);
};

// Installed by the driver, for whoever draws over the logo.
struct BOOT_LOGO_STATE_PROTOCOL {
  static constexpr EFI_GUID Guid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  EFI_STATUS(EFIAPI* InvalidateBootLogo)();
};
