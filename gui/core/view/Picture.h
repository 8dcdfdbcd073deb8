// Names a picture of the image cache.
#pragma once

#include "platform/canvas/Bitmap.h"
#include "platform/services/PictureProvider.h"

// The GUIDs are constants of the program: they are not copied.
struct Picture {
  UINT16 ImageId = 0;
  const EFI_GUID* Package = &SETUP_PICTURE_PACKAGE;
  const EFI_GUID* File = nullptr;  // a firmware-volume file; wins over the id

  explicit operator bool() const { return File || ImageId != 0; }

  // Null when none is named, or it cannot be had.
  const Bitmap* Load() const;
};
