// The FreeType instance behind glyphs and anti-aliased shapes. Call into FreeType only under a LibraryGuard.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/base/LibraryGuard.h"

// FreeType's coordinates are in 1/64 pixel.
inline constexpr int SUBPIXELS = 64;

// Made on first use and kept. Null while memory is short.
FT_Library FreeTypeLibrary();
