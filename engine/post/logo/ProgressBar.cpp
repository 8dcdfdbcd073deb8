#include "engine/post/logo/ProgressBar.h"

namespace {

constexpr BLT_PIXEL Black{};
constexpr BLT_PIXEL Silver{0xC0, 0xC0, 0xC0, 0};
constexpr UINTN FrameThickness = 2;

struct PROGRESS_BAR {
  PIXEL_RECT Area;
  UINTN Step = 0;
  UINTN Current = 0;
  bool Visible = false;
  bool Initialised = false;
} gBar;

void DrawBar() {
  const auto [X, Y, Width, Height] = gBar.Area;
  FillGraphicsRect(gBar.Area, Black);
  FillGraphicsRect({X, Y, gBar.Current, Height}, Silver);
  FillGraphicsRect({X, Y, Width, FrameThickness}, Silver);
  FillGraphicsRect({X, Y + Height - FrameThickness, Width, FrameThickness}, Silver);
  FillGraphicsRect({X, Y, FrameThickness, Height}, Silver);
  FillGraphicsRect({X + Width - FrameThickness, Y, FrameThickness, Height}, Silver);
}

}  // namespace

EFI_STATUS SetUpProgressBar(PIXEL_RECT Area, UINTN Steps) {
  if (Steps == 0) return EFI_INVALID_PARAMETER;
  gBar.Step = Area.Width / Steps;
  Area.Width = gBar.Step * Steps;
  gBar.Area = Area;
  gBar.Visible = false;
  gBar.Initialised = true;
  return EFI_SUCCESS;
}

bool ShowProgressBar() {
  gBar.Visible = true;
  return gBar.Initialised;
}

EFI_STATUS StepProgressBar() {
  if (!gBar.Initialised) return EFI_UNSUPPORTED;
  gBar.Current += gBar.Step;
  if (gBar.Visible && gBar.Current <= gBar.Area.Width) DrawBar();
  return EFI_SUCCESS;
}
