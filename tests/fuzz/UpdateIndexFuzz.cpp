// The update server's index file.
#include "update/net/download/UpdateIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  Vector<INDEX_ENTRY> Entries;
  AnalyzeIdx(AsAscii({Data, Size}), Entries);
  return 0;
}
