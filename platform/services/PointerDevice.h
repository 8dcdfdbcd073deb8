// The board's pointing device, in absolute screen pixels.
#pragma once

#include <cstddef>

#include "platform/uefi/Base.h"

// What is held down. A wheel step lasts for one Refresh, and None comes between two steps.
enum class POINTER_STATE_CODE : UINT32 { None = 0, Secondary = 1, Third = 4, Primary = 6, WheelUp = 7, WheelDown = 10 };

enum class POINTER_MODE : UINT32 { Graphics = 3 };
enum class POINTER_VISIBILITY : UINT32 { Hidden = 0, Shown = 2 };

struct POINTER_DEVICE_PROTOCOL {
  static constexpr EFI_GUID Guid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;
  using Operation = EFI_STATUS(EFIAPI*)(POINTER_DEVICE_PROTOCOL* This);

  Operation Release;  // 0x00: lets go of the device, after Suspend
  Operation Refresh;  // 0x08: takes the sample that GetPosition and GetState answer
  EFI_STATUS(EFIAPI* SetRange)(POINTER_DEVICE_PROTOCOL* This, UINT32 Left, UINT32 Top, UINT32 Width, UINT32 Height);
  Operation Resume;   // 0x18
  Operation Suspend;  // 0x20
  void* Reserved28;
  EFI_STATUS(EFIAPI* GetPosition)(POINTER_DEVICE_PROTOCOL* This, UINT32* X, UINT32* Y, UINT32* Z);
  void* Reserved38;
  EFI_STATUS(EFIAPI* SetMode)(POINTER_DEVICE_PROTOCOL* This, POINTER_MODE Mode);  // 0x40: also starts the device
  EFI_STATUS(EFIAPI* GetState)(POINTER_DEVICE_PROTOCOL* This, POINTER_STATE_CODE* State);
  void* Reserved50[2];
  Operation Stop;  // 0x60
  void* Reserved68[3];
  EFI_STATUS(EFIAPI* SetVisibility)(POINTER_DEVICE_PROTOCOL* This, POINTER_VISIBILITY Visibility);  // 0x80
  void* Reserved88[2];
  BOOLEAN(EFIAPI* IsBusy)(POINTER_DEVICE_PROTOCOL* This);  // 0x98: periodic refreshes should wait
  Operation Service;                                       // 0xA0: once per pass of the main loop
};
static_assert(offsetof(POINTER_DEVICE_PROTOCOL, GetPosition) == 0x30);
static_assert(offsetof(POINTER_DEVICE_PROTOCOL, GetState) == 0x48);
static_assert(offsetof(POINTER_DEVICE_PROTOCOL, Stop) == 0x60);
static_assert(offsetof(POINTER_DEVICE_PROTOCOL, SetVisibility) == 0x80);
static_assert(offsetof(POINTER_DEVICE_PROTOCOL, Service) == 0xA0);
