// The board's lighting, which it sets from the stored setting when it starts. The machine has no lamps but its log.

#include "board/Services.h"
#include "board/machine/Log.h"
#include "platform/base/Nvram.h"
#include "platform/services/SetupVariable.h"

namespace Board {

EFI_STATUS SetLighting() {
  const auto Setting = ReadNvramValue<SETUP_LED_DATA>(SETUP_LED_DATA::Name, SETUP_LED_DATA::Guid);
  if (!Setting) return EFI_NOT_FOUND;
  Log(Setting->LightingOn ? "lighting on" : "lighting off");
  return EFI_SUCCESS;
}

}  // namespace Board
