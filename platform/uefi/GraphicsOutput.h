// The Graphics Output Protocol and the display's EDID.
#pragma once

#include "platform/uefi/Base.h"

struct EFI_GRAPHICS_OUTPUT_BLT_PIXEL {
  UINT8 Blue;
  UINT8 Green;
  UINT8 Red;
  UINT8 Reserved;
};

enum EFI_GRAPHICS_OUTPUT_BLT_OPERATION : UINT32 {
  EfiBltVideoFill,
  EfiBltVideoToBltBuffer,
  EfiBltBufferToVideo,
  EfiBltVideoToVideo
};

enum EFI_GRAPHICS_PIXEL_FORMAT : UINT32 {
  PixelRedGreenBlueReserved8BitPerColor,
  PixelBlueGreenRedReserved8BitPerColor,
  PixelBitMask,
  PixelBltOnly
};

struct EFI_GRAPHICS_OUTPUT_MODE_INFORMATION {
  UINT32 Version;
  UINT32 HorizontalResolution;
  UINT32 VerticalResolution;
  EFI_GRAPHICS_PIXEL_FORMAT PixelFormat;
  UINT32 PixelMasks[4];
  UINT32 PixelsPerScanLine;
};

struct EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE {
  UINT32 MaxMode;
  UINT32 Mode;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* Info;
  UINTN SizeOfInfo;
  EFI_PHYSICAL_ADDRESS FrameBufferBase;
  UINTN FrameBufferSize;
};

struct EFI_GRAPHICS_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID Guid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

  EFI_STATUS(EFIAPI* QueryMode)
  (EFI_GRAPHICS_OUTPUT_PROTOCOL* This, UINT32 Mode, UINTN* SizeOfInfo, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** Info);
  EFI_STATUS(EFIAPI* SetMode)(EFI_GRAPHICS_OUTPUT_PROTOCOL* This, UINT32 Mode);
  EFI_STATUS(EFIAPI* Blt)
  (EFI_GRAPHICS_OUTPUT_PROTOCOL* This, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Buffer,
   EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation, UINTN SourceX, UINTN SourceY, UINTN DestinationX, UINTN DestinationY,
   UINTN Width, UINTN Height, UINTN Delta);
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE* Mode;
};

struct EFI_EDID_DISCOVERED_PROTOCOL {
  static constexpr EFI_GUID Guid = "1C0C34F6-D380-41FA-A049-8AD06C1A66AA"_guid;

  UINT32 SizeOfEdid;
  const UINT8* Edid;
};

struct EFI_EDID_ACTIVE_PROTOCOL {
  static constexpr EFI_GUID Guid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

  UINT32 SizeOfEdid;
  const UINT8* Edid;
};
