// Drawing logos and other pictures straight on the display.
#pragma once

#include "engine/post/screen/Display.h"
#include "platform/base/Bytes.h"
#include "platform/services/PostManager.h"

struct PICTURE_POSITION {
  PLACEMENT Placement;
  INTN X = 0;
  INTN Y = 0;
};

enum class PictureFit {
  AsIs,         // not drawn when it is larger than the screen
  ChangeMode,   // a picture larger than the screen first selects the mode nearest to its size
  ScaleToLogo,  // scaled to 40 % of the screen
};

// While one exists it grows to hold everything that is drawn.
class DrawnAreaTracker {
 public:
  DrawnAreaTracker();
  DrawnAreaTracker(const DrawnAreaTracker&) = delete;
  ~DrawnAreaTracker();

  void Include(const PIXEL_RECT& Drawn);
  const PIXEL_RECT& GetDrawnBounds() const { return Bounds; }

 private:
  PIXEL_RECT Bounds;
};

// A BMP or JPEG file. Size receives the picture's own size.
EFI_STATUS DrawImage(ByteView File, PICTURE_POSITION Position, PictureFit Fit, PIXEL_SIZE* Size = nullptr);
// Draws black where DrawImage draws the same file.
EFI_STATUS CoverImage(ByteView File, PICTURE_POSITION Position, PictureFit Fit);

// What lies outside the screen is cut off.
void DrawBltAtPlacement(const BLT_PIXEL* Pixels, PIXEL_SIZE Size, PICTURE_POSITION Position);

// Empty without memory.
PIXEL_IMAGE ScaleBltBilinear(const PIXEL_IMAGE& Source, PIXEL_SIZE Size);

// Shows the board's picture for the boot flow that has one.
EFI_STATUS DrawBootFlowImage();
