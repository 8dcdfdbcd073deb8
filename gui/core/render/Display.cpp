/*
 * Moves pixels between the screen and bitmaps of its size through the firmware's graphics output
 * protocol. Attach comes first: it takes the protocol and sets the globals that the scaling works
 * from. Before it, and again after Detach, transfers do nothing.
 */
#include "gui/core/render/Display.h"

INT32 gScreenWidth = DESIGN_WIDTH, gScreenHeight = DESIGN_HEIGHT;
float gScaleX = 1, gScaleY = 1;

CDisplay& CDisplay::Instance() {
  static CDisplay Display;
  return Display;
}

void CDisplay::Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL& Screen) {
  Gop = &Screen;
  gScreenWidth = static_cast<INT32>(Screen.Mode->Info->HorizontalResolution);
  gScreenHeight = static_cast<INT32>(Screen.Mode->Info->VerticalResolution);
  gScaleX = static_cast<float>(gScreenWidth) / DESIGN_WIDTH;
  gScaleY = static_cast<float>(gScreenHeight) / DESIGN_HEIGHT;
}

void CDisplay::Detach() {
  Gop = nullptr;
  SavedScreen = {};
}

void CDisplay::SaveScreen() {
  SavedScreen = {};  // before the new copy takes its memory
  if (!Gop) return;
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& Mode = *Gop->Mode->Info;
  SavedScreen = Bitmap::Create(Mode.HorizontalResolution, Mode.VerticalResolution);
  Blt(EfiBltVideoToBltBuffer, SavedScreen, SavedScreen.Bounds());
}

void CDisplay::RestoreScreen() { Blt(EfiBltBufferToVideo, SavedScreen, SavedScreen.Bounds()); }

void CDisplay::BltRects(std::span<const Rect> Areas, Bitmap& Frame) {
  for (const Rect& Area : Areas) Blt(EfiBltBufferToVideo, Frame, Area);
}

void CDisplay::Blt(EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation, Bitmap& Frame, const Rect& Area) {
  if (!Gop || Area.Empty()) return;
  // The same corner serves as source and destination, so one call works in both directions. The
  // last argument is the bytes in a row of Frame, by which the firmware finds the area's rows
  // inside the wider picture.
  Gop->Blt(Gop, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(Frame.Row(0)), Operation, Area.Left, Area.Top,
           Area.Left, Area.Top, Area.Width(), Area.Height(), Frame.Width() * sizeof(Pixel));
}
