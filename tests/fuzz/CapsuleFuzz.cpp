// The firmware volumes of a capsule, which are searched before anybody has verified them.
#include "platform/services/FlashService.h"
#include "update/capsule/VolumeSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  VolumeSearch Search;
  if (const auto Code = Search.FindSection({Data, Size}, FLASH_DRIVER_FILE, EFI_SECTION_PE32)) {
    ByteBuffer Copy;
    (void)Copy.Assign(*Code);  // reads every byte
  }
  return 0;
}
