// The first entry of a zip archive, which must be deflated and carry its sizes and CRC-32 in its local header.
#pragma once

#include "platform/base/Vector.h"

struct ZIP_ENTRY {
  ByteBuffer Rom;
  CHAR16 outFileName[128] = {};  // as the archive gives it, cut to fit: not to be trusted as a path
};

// EFI_CRC_ERROR for any damage. Entry changes only on success.
EFI_STATUS UnzipRom(ByteView Archive, ZIP_ENTRY& Entry);
