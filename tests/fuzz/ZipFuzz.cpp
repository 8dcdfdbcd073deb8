// A downloaded archive.
#include "update/net/download/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  ZIP_ENTRY Entry;
  // The result is dropped, as refusing an archive is fine too.
  UnzipRom({Data, Size}, Entry);
  return 0;
}
