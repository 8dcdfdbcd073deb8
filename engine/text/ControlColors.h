// The colours of the text-mode controls. A foreground and a background are ORed into one attribute.
#pragma once

#include "engine/hooks/Hooks.h"
#include "platform/uefi/Console.h"

constexpr UINT8 TextBackground(UINT8 Color) { return EFI_TEXT_ATTR(EFI_BLACK, Color); }

struct CONTROL_COLORS {
  UINT8 StaticBackground;
  UINT8 StaticForeground;
  UINT8 TextBackground;
  UINT8 TextForeground;
  UINT8 FocusedBackground;
  UINT8 FocusedForeground;
  UINT8 NormalBackground;
  UINT8 NormalForeground;
  UINT8 PromptBackground;
  UINT8 FocusedPromptForeground;
  UINT8 PromptForeground;
  UINT8 EditBackground;
  UINT8 EditForeground;
  UINT8 PopupForeground;
  UINT8 PopupBackground;
};

// Writable: a frame lends its background to the controls that it creates.
inline CONTROL_COLORS gDefaultControlColors = {
    .StaticBackground = TextBackground(EFI_LIGHTGRAY),
    .StaticForeground = EFI_DARKGRAY,
    .TextBackground = TextBackground(EFI_LIGHTGRAY),
    .TextForeground = EFI_BLUE,
    .FocusedBackground = TextBackground(EFI_LIGHTGRAY),
    .FocusedForeground = EFI_WHITE,
    .NormalBackground = TextBackground(EFI_LIGHTGRAY),
    .NormalForeground = EFI_BLUE,
    .PromptBackground = TextBackground(EFI_LIGHTGRAY),
    .FocusedPromptForeground = EFI_WHITE,
    .PromptForeground = EFI_BLUE,
    .EditBackground = TextBackground(EFI_BLUE),
    .EditForeground = EFI_WHITE,
    .PopupForeground = EFI_WHITE,
    .PopupBackground = TextBackground(EFI_BLUE),
};

// The default of the colour hook. Ask GetControlColors instead.
inline void GetDefaultControlColors(CONTROL_COLORS& Colors) { Colors = gDefaultControlColors; }

inline CONTROL_COLORS GetControlColors() {
  CONTROL_COLORS Colors{};
  InvokeHooks(ORV_HOOK_GET_CONTROL_COLORS, Colors);
  return Colors;
}
