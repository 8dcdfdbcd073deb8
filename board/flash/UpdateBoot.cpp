// A boot that is meant for an update goes straight into the setup, which then shows its flash utility.

#include "board/Services.h"
#include "platform/base/BootMode.h"
#include "platform/base/Nvram.h"
#include "platform/services/BootVariables.h"

namespace Board {

EFI_STATUS ChooseUpdateBootFlow() {
  if (!IsFlashBootMode()) return EFI_SUCCESS;
  return WriteNvramValue<UINT32>(u"BootFlow", BOOT_FLOW_GUID, VARIABLE_BS, BOOT_FLOW_UPDATE_REQUEST);
}

}  // namespace Board
