// The graphics screen, and the scale from the 1024 x 768 in which pages are designed to its real size.
#pragma once

#include <span>

#include "platform/canvas/Bitmap.h"
#include "platform/uefi/GraphicsOutput.h"

inline constexpr INT32 DESIGN_WIDTH = 1024, DESIGN_HEIGHT = 768;

// Set by CDisplay::Attach.
extern INT32 gScreenWidth, gScreenHeight;
extern float gScaleX, gScaleY;

// Truncated toward zero. The ratio is taken exactly: 800 / 768 as a float would make 240 into 249.
inline INT32 ScaleX(INT32 Length) { return static_cast<INT32>(INT64{Length} * gScreenWidth / DESIGN_WIDTH); }
inline INT32 ScaleY(INT32 Length) { return static_cast<INT32>(INT64{Length} * gScreenHeight / DESIGN_HEIGHT); }

class CDisplay {
 public:
  static CDisplay& Instance();

  // Takes the screen in its current mode.
  void Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL& Screen);
  void Detach();

  // Around the time in which a text screen or another program has the screen. The copy stays after a restore.
  void SaveScreen();
  void RestoreScreen();

  // Frame is a picture of the whole screen.
  void BltRects(std::span<const Rect> Areas, Bitmap& Frame);

 private:
  void Blt(EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation, Bitmap& Frame, const Rect& Area);

  EFI_GRAPHICS_OUTPUT_PROTOCOL* Gop = nullptr;
  Bitmap SavedScreen;
};
