// Driver health: a page that lists the drivers, and one for the controllers of whichever was chosen.

#include "board/Services.h"
#include "board/forms/Tabs.h"
#include "board/strings/Health.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/DriverModel.h"

namespace Board {

// Hides the link when the published count is 0, so no empty list can be opened.
Ops HealthLink() {
  return SuppressIf(IsZero({STORE_HEALTH_DRIVER_COUNT}),
                    SubPage({STR_DRIVER_HEALTH, STR_DRIVER_HEALTH_HELP}, FORM_HEALTH_DRIVERS));
}

// The controller links lead back to their own form, while the driver links lead from the first
// form to the second.
Ops HealthPages() {
  return {
      Form(FORM_HEALTH_DRIVERS, STR_DRIVER_HEALTH,
           LinkForEach(STORE_HEALTH_DRIVER_COUNT, STR_HEALTH_DRIVER_HELP, FORM_HEALTH_CONTROLLERS)),
      Form(FORM_HEALTH_CONTROLLERS, STR_CONTROLLERS,
           LinkForEach(STORE_HEALTH_CONTROLLER_COUNT, STR_HEALTH_CONTROLLER_HELP, FORM_HEALTH_CONTROLLERS)),
  };
}

// Counts the handles present at this moment, so drivers that arrive later are missed. The value is
// a UINT16 because a setting without a given size reads two bytes.
EFI_STATUS PublishHealthDriverCount() {
  const auto [Name, Guid] = HEALTH_DRIVER_COUNT_VARIABLE;
  return WriteNvramValue<UINT16>(Name, Guid, VARIABLE_BS, HandlesWith(EFI_DRIVER_HEALTH_PROTOCOL::Guid).Size());
}

}  // namespace Board
