#include "engine/post/handshake/Handshake.h"

#include <algorithm>

#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/options/BootOptions.h"
#include "engine/hooks/Hooks.h"
#include "engine/password/Password.h"
#include "engine/post/handshake/BootLoop.h"
#include "engine/post/handshake/CmosNotice.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/handshake/VersionStrings.h"
#include "engine/post/screen/Display.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/setup/Languages.h"
#include "engine/variables/Variables.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Scope.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/PostEvents.h"
#include "platform/uefi/StatusCode.h"

namespace {

constexpr UINT16 DefaultTimeoutSeconds = 10;
constexpr UINT16 EndlessTimeout = 0xFFFF;
constexpr UINT16 LongestExactTimeoutSeconds = 6552;
constexpr UINT64 LongestWait = TimerMilliseconds(0xFFFE * 100);
constexpr UINTN WaitPauseMicroseconds = 1000;

constexpr UINT64 FastBootKeyPollPeriod = TimerMilliseconds(100);
constexpr UINTN FastBootKeyGraceMicroseconds = 1'000'000;

constexpr UINT64 EFI_OS_INDICATIONS_BOOT_TO_FW_UI = 0x01;

// A fast boot leaves no time for keys, unless one is already waiting in the keyboard controller.
void CatchKeyDuringFastBoot() {
  if (gEnterSetup || ReadBootFlow() != BOOT_FLOW_RETURN_AFTER_BOOT) return;
  const UINT8 KeyboardStatus = IoRead8(KEYBOARD_STATUS_PORT);
  if (!(KeyboardStatus & KEYBOARD_STATUS_OUTPUT_FULL)) return;

  StartPostKeyTimer(FastBootKeyPollPeriod);
  IoWrite8(POST_CODE_PORT, KeyboardStatus);
  gBS->Stall(FastBootKeyGraceMicroseconds);
  InvokeHooks(ORV_HOOK_POLL_POST_KEYS);
  StopPostKeyTimer();
}

void FinishPost() {
  if (ReadNvramValue<UINT8>(u"EnterNimoUpdate", UPDATE_REQUEST_GUID) == 1) gBootFlow = BOOT_FLOW_UPDATE_REQUEST;
  InvokeHooks(ORV_HOOK_HANDSHAKE_START);
  InitPostScreen();
  if (gVariableCache.Empty()) LoadVariableCache();
  StopPostKeyTimer();
  CatchKeyDuringFastBoot();

  // Whatever priority the caller ran at, pending notifications run now.
  gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);

  EnumerateBootOptions();
  InitializeLanguageTable();
  UpdateVersionAndDateStrings();
  gPostStatus = POST_STATUS_WAITING;
}

// In timer units; nothing for a wait without end.
std::optional<UINT64> ReadTimeout() {
  UINT16 Seconds = DefaultTimeoutSeconds;
  const ByteBuffer Stored = GetVariableByIndex(VARIABLE_INDEX_TIMEOUT);
  if (Stored.Empty()) SetVariableByIndex(VARIABLE_INDEX_TIMEOUT, &Seconds, sizeof Seconds);
  CopyBytes(WritableBytesOf(Seconds), Stored.Span());
  if (Seconds == EndlessTimeout) return std::nullopt;
  return Seconds > LongestExactTimeoutSeconds ? LongestWait : TimerSeconds(Seconds);
}

bool HasRequest() { return gEnterSetup || gBootFlow != BOOT_FLOW_NORMAL; }

// A stored flow wins over one asked for by a key. False when the user interrupts a fast boot.
bool ReconcileBootFlow() {
  if (!HasRequest()) return true;
  const UINT32 Stored = ReadBootFlow();
  if (Stored == BOOT_FLOW_RETURN_AFTER_BOOT && (gEnterSetup || gBootFlow != Stored)) return false;
  if (Stored == BOOT_FLOW_NORMAL) {
    WriteBootFlow(gBootFlow);
  } else {
    gBootFlow = BOOT_FLOW_NORMAL;
  }
  return true;
}

void WaitForRequest(std::optional<UINT64> Timeout) {
  ScopedEvent Timer;
  const bool Skip = Timeout && (*Timeout == 0 || EFI_ERROR(Timer.StartTimer(TimerRelative, *Timeout)));
  SignalProtocolEvent(POST_EVENT_BEFORE_WAIT);
  while (!Skip && !Timer.Signalled() && !HasRequest()) {
    InvokeHooks(ORV_HOOK_POLL_POST_KEYS);
    InvokeHooks(ORV_HOOK_POST_WAIT_TICK);
    gBS->Stall(WaitPauseMicroseconds);
  }
  SignalProtocolEvent(POST_EVENT_AFTER_WAIT);
}

// False when the caller must have control back before anything is booted.
bool RunFlowsAndWait() {
  std::optional<UINT64> Timeout = ReadTimeout();
  InvokeHooks(ORV_HOOK_POLL_POST_KEYS);
  if (!ReconcileBootFlow()) return false;
  RunCmosFailureNotice();

  const EFI_STATUS FlowStatus = RunBootFlow();
  if (FlowStatus == EFI_UNSUPPORTED) {
    gStayInSetup = true;
    if (Timeout != 0) Timeout.reset();
  } else if (FlowStatus == EFI_NOT_STARTED) {
    Timeout = 0;
  }
  if (gBootFlow != BOOT_FLOW_RETURN_AFTER_BOOT) {
    gBootFlow = BOOT_FLOW_NORMAL;
  } else if (gLoginLevel == LOGIN_NONE && GetInstalledPasswords().User) {
    return false;
  }

  WaitForRequest(Timeout);
  if (!gStayInSetup && gBootFlow != BOOT_FLOW_NORMAL) {
    WriteBootFlow(gBootFlow);
    RunBootFlow();
  }
  return true;
}

}  // namespace

EFI_STATUS EFIAPI RunBootFlowHandshake() {
  const ScopedValue Depth{gHandshakeDepth, gHandshakeDepth + 1};
  if (gHandshakeDepth > 1) return OpenSetup();

  FinishPost();
  const EFI_STATUS Status = RunFlowsAndWait() ? RunBootLoop() : EFI_UNSUPPORTED;
  gBootFlow = BOOT_FLOW_NORMAL;
  WriteBootFlow(BOOT_FLOW_NORMAL);
  return Status;
}

void NotifySetupEntry() {
  static bool Notified;
  if (std::exchange(Notified, true)) return;
  SignalProtocolEvent(POST_EVENT_ENTERING_SETUP);
  InvokeHooks(ORV_HOOK_ENTER_SETUP);
  if (gPostStatus == POST_STATUS_ENTERING_SETUP || gPostStatus == POST_STATUS_IN_SETUP) SetGopMode1024Wide(gGop);
  SignalProtocolEvent(POST_EVENT_ENTERING_SETUP);
  ReportStatusCodeValue(EFI_PROGRESS_CODE, STATUS_CODE_USER_SETUP);
}

EFI_STATUS ProcessOsIndications() {
  RETURN_IF_ERROR(WriteNvramValue(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, VARIABLE_BS_RT,
                                  EFI_OS_INDICATIONS_BOOT_TO_FW_UI));

  UINT32 Attributes = 0;
  ByteBuffer Indications = ReadNvramVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, &Attributes);
  if (Indications.Empty()) return WriteNvramValue(u"OsIndications", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, UINT64{0});
  if (!(Indications[0] & EFI_OS_INDICATIONS_BOOT_TO_FW_UI)) return EFI_SUCCESS;

  WriteBootFlow(BOOT_FLOW_FIRMWARE_UI);
  Indications[0] &= ~EFI_OS_INDICATIONS_BOOT_TO_FW_UI;
  return WriteNvramVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, Attributes, Indications.Span());
}
