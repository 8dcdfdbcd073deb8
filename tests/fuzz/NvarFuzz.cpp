// Whatever an NVAR image holds, the reader ends, stays inside it, and answers with bytes of it.
#include <cstdlib>

#include "engine/variables/Nvar.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  const auto Value = NvarGetVariable({Data, Size}, u"A", EFI_GUID{});
  if (Value && (Value->data() < Data || Value->size() > Size - (Value->data() - Data))) abort();
  return 0;
}
