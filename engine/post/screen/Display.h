// The display during POST: its mode, and clearing, saving and restoring it. Without a display all of these do nothing.
#pragma once

#include "platform/base/Pool.h"
#include "platform/uefi/GraphicsOutput.h"

using BLT_PIXEL = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

struct PIXEL_SIZE {
  UINTN Width = 0;
  UINTN Height = 0;

  constexpr bool operator==(const PIXEL_SIZE&) const = default;
};

// Of the text console.
constexpr PIXEL_SIZE TEXT_CELL{8, 19};

struct PIXEL_RECT {
  UINTN X = 0;
  UINTN Y = 0;
  UINTN Width = 0;
  UINTN Height = 0;
};

// Rows lie without gaps, the top one first.
struct PIXEL_IMAGE {
  PoolPtr<BLT_PIXEL> Pixels;
  PIXEL_SIZE Size;

  explicit operator bool() const { return static_cast<bool>(Pixels); }
};

extern EFI_GRAPHICS_OUTPUT_PROTOCOL* gGop;

// Looks gGop up again. It is null unless a real display exists.
void RescanGop();

// Zero without a display.
PIXEL_SIZE GetGopResolution();

void SelectNearestGopMode(PIXEL_SIZE Wanted);
void SetGopMode1024Wide(EFI_GRAPHICS_OUTPUT_PROTOCOL* Gop);
// The monitor's native mode, else one of its shape, else 1024 x 768.
void SetGopModeFromEdid();

// An operating system expects the mode in which the logo was drawn.
void RememberLogoMode();
void RestoreLogoMode();

// Also tells the operating system that the logo is no longer shown.
void ClearGraphicsScreen();
// Only while the logo is up.
void FillGraphicsRect(const PIXEL_RECT& Area, BLT_PIXEL Color);

// Empty on failure.
PIXEL_IMAGE ReadScreenArea(const PIXEL_RECT& Area);
PIXEL_IMAGE ReadWholeScreen();
void WriteWholeScreen(const PIXEL_IMAGE& Image);

// Around a prompt that interrupts the POST screen. Only the logo is saved; the text screen is drawn afresh.
PIXEL_IMAGE SaveGraphicsScreen();
void RestoreGraphicsScreen(PIXEL_IMAGE Saved);
