// A simulated legacy region: ordinary memory, which is filled from its start.

#include "platform/services/LegacyRegion.h"

#include "board/Services.h"
#include "board/machine/Log.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

// Place aligns offsets. The array's own alignment carries that over to addresses for alignments of
// 1, 2, 4, 8 and 16.
alignas(16) UINT8 gRegion[1024];
UINTN gUsed;

EFI_STATUS EFIAPI Place(const void* Data, UINTN Alignment, UINTN Size, LEGACY_REGION_PLACE* Where) {
  if (Alignment == 0) return EFI_INVALID_PARAMETER;
  // Rounds up to the next multiple: with 10 bytes used and an alignment of 16, 25 / 16 * 16 gives
  // 16.
  const UINTN Start = (gUsed + Alignment - 1) / Alignment * Alignment;
  // Start is checked first, so the subtraction cannot wrap.
  if (Start > sizeof gRegion || Size > sizeof gRegion - Start) return EFI_OUT_OF_RESOURCES;
  memcpy(gRegion + Start, Data, Size);
  gUsed = Start + Size;
  if (Where) *Where = {gRegion + Start, Size};
  Log("legacy region: ", Size, " bytes at ", Start);
  return EFI_SUCCESS;
}

LEGACY_REGION_PROTOCOL gService{.Place = Place};

}  // namespace

EFI_STATUS InstallLegacyRegion() { return PublishProtocol(&gService); }

}  // namespace Board
