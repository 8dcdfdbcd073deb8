// Leaves a copy of a download in the root of every USB drive.
#pragma once

#include "update/net/http/Http.h"

// The unzipped image under its entry's name, which must be a capsule's plain name, or else the archive. No file is
// replaced: a drive that has another of that name gets no copy. Gives the last drive's status.
EFI_STATUS CopyFileToUSB(const HTTP_INSTANCE& Instance, bool Unzipped);
