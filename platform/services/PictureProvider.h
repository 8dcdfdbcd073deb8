// The board's store of encoded pictures, looked up by package GUID and picture id.
#pragma once

#include <cstddef>

#include "platform/uefi/Base.h"

// The package of the setup's own pictures.
inline constexpr EFI_GUID SETUP_PICTURE_PACKAGE = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// No member takes the interface. A buffer stays the provider's, and is valid until its package is closed.
struct PICTURE_PROVIDER_PROTOCOL {
  static constexpr EFI_GUID Guid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* Reserved[16];
  EFI_STATUS(EFIAPI* OpenPackage)(const EFI_GUID* Package);
  EFI_STATUS(EFIAPI* GetPicture)(const EFI_GUID* Package, UINT16 ImageId, const void** Buffer, UINTN* Size);
  EFI_STATUS(EFIAPI* ClosePackage)(const EFI_GUID* Package);
  // A picture that is frame Index of a sequence of FrameCount.
  EFI_STATUS(EFIAPI* GetFrame)
  (const EFI_GUID* Package, UINT16 ImageId, UINTN FrameCount, INT64 Index, const void** Buffer, UINTN* Size);
};
static_assert(offsetof(PICTURE_PROVIDER_PROTOCOL, OpenPackage) == 0x80);
static_assert(offsetof(PICTURE_PROVIDER_PROTOCOL, GetFrame) == 0x98);
