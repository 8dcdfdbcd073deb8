// The update server's index: a text that gives a version, a date and a path for each firmware release.
#pragma once

#include "platform/base/Vector.h"
#include "update/net/Ascii.h"

struct INDEX_ENTRY {
  PoolString Name;     // of the zipped image
  PoolString ROMPath;  // its directory, without the last separator
  UINT64 Version = 0;
  UINT16 Year = 0;  // since 2000
  UINT8 Month = 0;
  UINT8 Day = 0;
};

// Reads the complete ones among the first twenty releases. The newest becomes the first entry.
EFI_STATUS AnalyzeIdx(AsciiView Text, Vector<INDEX_ENTRY>& Entries);
