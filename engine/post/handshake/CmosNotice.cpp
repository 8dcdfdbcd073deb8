#include "engine/post/handshake/CmosNotice.h"

#include "engine/boot/launch/BootFlow.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/Display.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/CmosFailure.h"
#include "platform/services/PostEvents.h"
#include "platform/services/SetupVariable.h"

namespace {

constexpr UINT8 CmosNoticeCode = 11;

// Returns whether the board's settings ask for the notice whatever its flags say.
bool Prepare(CMOS_FAILURE_NOTICE_INTERFACE& Notice) {
  if (ReadBootFlow() != BOOT_FLOW_RETURN_AFTER_BOOT) {
    Notice.Prepare();
    return false;
  }
  const auto Setup = ReadNvramValue<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid);
  if (Setup && Setup->FastBoot && Setup->FastBootStorage != FAST_BOOT_STORAGE::BootDriveOnly) Notice.Prepare();
  Notice.FailurePending = false;
  return Setup && Setup->NoticeEnabled == 1 && Setup->NoticeCode == CmosNoticeCode;
}

void AcknowledgeFailure() {
  auto Flag = ReadNvramValue<CMOS_FAILURE_FLAG>(CMOS_FAILURE_FLAG::Name, CMOS_FAILURE_FLAG::Guid);
  if (!Flag || Flag->NoticeDue != 1) return;
  Flag->NoticeDue = false;
  WriteNvramValue(CMOS_FAILURE_FLAG::Name, CMOS_FAILURE_FLAG::Guid, VARIABLE_NV_BS_RT, *Flag);
}

}  // namespace

void RunCmosFailureNotice() {
  SignalProtocolEvent(POST_EVENT_BEFORE_CMOS_NOTICE);
  auto* Notice = Locate<CMOS_FAILURE_NOTICE_INTERFACE>();
  if (!Notice) return;
  const bool Requested = Prepare(*Notice);

  const auto* Checker = Locate<CMOS_FAILURE_CHECK_INTERFACE>();
  if (!Checker || Checker->Check(Notice) != EFI_SUCCESS) return;
  if (!Requested && Notice->FailurePending != 1 && Notice->WarningPending != 1) return;

  ClearGraphicsScreen();
  BOOLEAN WantsSetup = false;
  if (Notice->ShowNotice(&WantsSetup) == CMOS_NOTICE_ENTER_SETUP || WantsSetup == 1) {
    gEnterSetup = true;
    gBootFlow = BOOT_FLOW_NORMAL;
    WriteBootFlow(BOOT_FLOW_NORMAL);
  }
  AcknowledgeFailure();
}
