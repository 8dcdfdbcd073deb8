// A picture of the screen as a BMP file.
#pragma once

#include "platform/base/Text.h"
#include "platform/base/Vector.h"
#include "platform/canvas/Bitmap.h"

// 32 bits a pixel, each as the screen has it. Empty without memory.
ByteBuffer MakeScreenshotBmp(const Bitmap& Screen);

// In the volume's root, named after the date and time.
PoolString MakeScreenshotPath(const CHAR16* VolumeName);
