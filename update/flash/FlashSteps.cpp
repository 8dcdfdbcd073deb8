/*
 * Takes a capsule from its check to the reset. A capsule is loaded by its driver, accepted or
 * refused with a message, and then flashed while the page shows the progress. Success never
 * returns to the caller: it ends in a cold reset, so code after a flash deals with failure only.
 * The attended and the unattended way share the same flash step and differ in what they check
 * first and what they report.
 */
#include "update/flash/FlashSteps.h"

#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/post/handshake/PostKeys.h"
#include "gui/core/time/Timer.h"
#include "platform/base/Event.h"
#include "platform/hardware/Hardware.h"
#include "strings/Flash.h"
#include "update/capsule/CapsuleHob.h"
#include "update/flash/FlashPage.h"
#include "update/pages/Messages.h"

namespace {

constexpr UINT64 RESET_DELAY = TimerSeconds(5);
constexpr UINT8 POST_CODE_RESET_FAILED = 0x55;

// Has the form of an event callback so that the timer can use it; ResetAfterFlash calls it
// directly.
void EFIAPI ResetSystemNotify(EFI_EVENT, void*) { gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr); }

// Gives the reason of a failure.
PoolString FlashOrFail(CapsuleFlashDriver& Driver) {
  ShowSetupPage(gFlashPage);
  PoolString ErrorText;
  const EFI_STATUS Status = Driver.FlashCapsule(ShowFlashProgress, ErrorText);
  CTimerManager::Instance().Restart();
  if (EFI_ERROR(Status)) {
    HideFlashProgress();
    ResetConsoleInput();  // a key struck in mid-flash must not close the message unread
    return ErrorText;
  }

  // Limits the wait for an answer to five seconds. Tell blocks until the message is closed, but
  // the timer's callback runs at TPL_NOTIFY and resets the machine from within that wait.
  ScopedEvent Deadline;
  Deadline.StartTimer(TimerRelative, RESET_DELAY, ResetSystemNotify, nullptr, TPL_NOTIFY);
  LockConsoleForFlash(true);
  Tell(NO_STRING, STR_FLASH_SUCCEEDED);
  ResetAfterFlash();
}

bool Accept(CapsuleFlashDriver& Driver, CAPSULE_VERDICT Verdict) {
  if (Verdict == CAPSULE_VERDICT::Accepted) {
    ShowCapsuleInfo(Driver.Info());
    return true;
  }
  Tell(STR_FLASH_TITLE, Verdict == CAPSULE_VERDICT::NotFirmware ? STR_FLASH_NOT_FIRMWARE : STR_FLASH_NOT_PROPER);
  return false;
}

// Unknown versions count as older.
bool IsOlderThanRunning(const CapsuleFlashDriver& Driver) {
  const auto Version = Driver.Version(), Running = GetRunningVersion();
  return !Version || !Running || *Version < *Running;
}

}  // namespace

bool AcceptCapsule(CapsuleFlashDriver& Driver) { return Accept(Driver, Driver.LoadCapsuleFlashDriver()); }

bool AcceptRelease(CapsuleFlashDriver& Driver, UINT64 Version) {
  const CAPSULE_VERDICT Verdict = Driver.LoadCapsuleFlashDriver();
  // A refused capsule keeps its own verdict, so the message gives the true reason. Only an
  // accepted one is asked for its release, and becomes NotProper when that is another.
  const bool IsWanted = Verdict != CAPSULE_VERDICT::Accepted || Driver.IsRelease(Version);
  return Accept(Driver, IsWanted ? Verdict : CAPSULE_VERDICT::NotProper);
}

PoolString DescribeCapsule(const FLASH_SERVICE_INFO& Info) {
  return WideFormat(GetHiiString(STR_FLASH_CAPSULE_INFO).Get(), +Info.Model, +Info.VersionMajor, +Info.VersionMinor,
                    +Info.Date);
}

// The argument is evaluated first, so the whole flash runs before Tell, and Tell is reached only
// with the reason of a failure.
void FlashAndReset(CapsuleFlashDriver& Driver) { Tell(STR_FLASH_FAILED, FlashOrFail(Driver).Get()); }

void FlashFromCapsuleHob() {
  CapsuleFlashDriver Driver{FindUpdateCapsuleInHobs()};
  if (Driver.LoadCapsuleFlashDriver() == CAPSULE_VERDICT::Accepted && !IsOlderThanRunning(Driver)) {
    ShowCapsuleInfo(Driver.Info());
    // The reason is dropped: a refusal and a failed flash both end in the message below.
    FlashOrFail(Driver);
  }
  Tell(NO_STRING, STR_FLASH_UNATTENDED_FAILED);
}

void ResetAfterFlash() {
  ResetSystemNotify(nullptr, nullptr);
  // Keeps the promise not to return, even if the reset has no effect.
  for (;;) IoWrite8(POST_CODE_PORT, POST_CODE_RESET_FAILED);
}
