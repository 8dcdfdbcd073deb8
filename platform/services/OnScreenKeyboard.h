// The board's on-screen keyboard. It draws through the Graphics Output and reads the pointer that it is given, and what
// is typed on it arrives like the keys of a real one.
#pragma once

#include "platform/services/PointerDevice.h"
#include "platform/uefi/GraphicsOutput.h"

enum class KEYBOARD_MODE : UINTN { Off, Decimal, Hexadecimal, Text };

struct ON_SCREEN_KEYBOARD_PROTOCOL {
  static constexpr EFI_GUID Guid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;
  using Self = ON_SCREEN_KEYBOARD_PROTOCOL;
  using Operation = EFI_STATUS(EFIAPI*)(Self* This);

  Operation Start;  // once it has a pointer and a Graphics Output
  void* Reserved08[2];
  Operation Show;
  Operation Hide;
  void* Reserved28[2];
  EFI_STATUS(EFIAPI* SetMode)(Self* This, KEYBOARD_MODE Mode);
  EFI_STATUS(EFIAPI* GetSize)(Self* This, UINT32* Width, UINT32* Height);
  // Of the top left corner on the screen, y before x. Reserved is 0.
  EFI_STATUS(EFIAPI* SetPosition)(Self* This, UINTN Reserved, UINTN Y, UINTN X);
  EFI_STATUS(EFIAPI* GetPosition)(Self* This, UINTN Reserved, UINT32* Y, UINT32* X);
  // The driver calls it with each sample of the pointer; with null while the pointer is elsewhere.
  EFI_STATUS(EFIAPI* SetPointerDevice)(Self* This, POINTER_DEVICE_PROTOCOL* Pointer);
  BOOLEAN Visible;
  Operation Stop;
  // A Blt to the screen without a buffer takes the keyboard's picture away.
  EFI_STATUS(EFIAPI* SetGraphicsOutput)(Self* This, EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen, BOOLEAN Enable);
  void* Reserved78;
  // Fills a pool buffer of the keyboard's size with its picture, or replaces it by one that the caller frees instead.
  EFI_STATUS(EFIAPI* GetPixels)(Self* This, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** Pixels);
};
static_assert(offsetof(ON_SCREEN_KEYBOARD_PROTOCOL, Show) == 24 &&
              offsetof(ON_SCREEN_KEYBOARD_PROTOCOL, SetMode) == 56);
static_assert(offsetof(ON_SCREEN_KEYBOARD_PROTOCOL, Visible) == 96);
static_assert(offsetof(ON_SCREEN_KEYBOARD_PROTOCOL, GetPixels) == 128);
