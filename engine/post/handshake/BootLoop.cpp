#include "engine/post/handshake/BootLoop.h"

#include "engine/Engine.h"
#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/launch/Launch.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/options/BootOptions.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/password/Password.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/handshake/PostState.h"
#include "engine/variables/Variables.h"
#include "forms/browser/FormBrowser.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/services/PostEvents.h"
#include "platform/uefi/LegacyBios.h"
#include "strings/Post.h"

namespace {

constexpr UINTN RetryPauseMicroseconds = 1'000'000;

enum class PassEnd { NothingBooted, SetupAsked, ReturnToCaller };

bool PollForSetupKey() {
  InvokeHooks(ORV_HOOK_POLL_POST_KEYS);
  return gEnterSetup;
}

// On the first boot the record does not exist yet; loading the setup values makes it.
void EnsurePasswordRecord() {
  if (!HasPasswordRecord()) FreeEngineResources(LoadSetupValues());
}

// The variable is deleted first, so that an option that hangs is tried only once.
std::optional<UINT16> TakeBootNext() {
  const ByteBuffer Value = ReadNvramVariable(u"BootNext", EFI_GLOBAL_VARIABLE);
  if (Value.Size() != sizeof(UINT16)) return std::nullopt;
  WriteNvramVariable(u"BootNext", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, {});
  return ByteReader{Value.Span()}.U16();
}

const BOOT_OPTION_ENTRY* FindActiveOption(UINT16 Number) {
  const BOOT_OPTION_ENTRY* Option = FindBootOption(Number);
  return Option && Option->IsActive() ? Option : nullptr;
}

// Inactive options are kept behind the active ones.
Vector<UINT16> ReadActiveBootOrder() {
  const ByteBuffer Value = ReadNvramVariable(u"BootOrder", EFI_GLOBAL_VARIABLE);
  Vector<UINT16> Order;
  for (ByteReader Reader{Value.Span()}; Reader.Remaining() >= sizeof(UINT16);) {
    const UINT16 Number = Reader.U16();
    if (!FindActiveOption(Number) || !Order.Append(Number)) break;
  }
  return Order;
}

void WaitWithNothingToBoot() {
  const PoolString Message = GetHiiString(STR_NO_BOOT_OPTION);
  if (gST->ConOut && Message) gST->ConOut->OutputString(gST->ConOut, Message.Get());
  UINTN Index;
  if (gST->ConIn) gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &Index);
}

void BootAnyLegacyDevice() {
  if (auto* LegacyBios = Locate<EFI_LEGACY_BIOS_PROTOCOL>()) LegacyBios->LegacyBoot(LegacyBios, nullptr, 0, nullptr);
}

class BootLoop {
 public:
  EFI_STATUS Run();

 private:
  PassEnd RunPass();
  PassEnd RunWithoutOptions();
  PassEnd LaunchInTurn(std::span<const UINT16> Order);

  EFI_STATUS Result = EFI_UNSUPPORTED;
  bool FirstAttemptMade = false;
};

EFI_STATUS BootLoop::Run() {
  if (gEnterSetup) Result = OpenSetup();
  for (;;) {
    if (!gStayInSetup || gLoginLevel == LOGIN_USER) {
      const PassEnd End = RunPass();
      if (End == PassEnd::ReturnToCaller) return Result;
      if (End == PassEnd::NothingBooted && gLoginLevel == LOGIN_USER) BootAnyLegacyDevice();
    }
    // Whatever ends a pass without booting, setup comes next. Where it stays closed, nothing else slows the loop.
    Result = OpenSetup();
    if (EFI_ERROR(Result)) gBS->Stall(RetryPauseMicroseconds);
  }
}

PassEnd BootLoop::RunPass() {
  EnsurePasswordRecord();
  gPostStatus = POST_STATUS_BOOTING;
  InvokeHooks(ORV_HOOK_BOOT_START);

  if (const std::optional<UINT16> Next = TakeBootNext()) {
    if (gBootFlow == BOOT_FLOW_RETURN_AFTER_BOOT) return PassEnd::ReturnToCaller;
    Result = LaunchBootOptionByNumber(*Next);
  }
  const Vector<UINT16> Order = ReadActiveBootOrder();
  return Order.Empty() ? RunWithoutOptions() : LaunchInTurn(Order.Span());
}

PassEnd BootLoop::RunWithoutOptions() {
  Result = RunBootFlowAfterBootFailure();
  while (Result == EFI_NOT_STARTED) {
    WaitWithNothingToBoot();
    const bool SetupAsked = PollForSetupKey();
    ResetConsoleInput();  // with a request pending the poll leaves the key, which would end the next wait too
    if (SetupAsked) return PassEnd::SetupAsked;
    Result = RunBootFlowAfterBootFailure();
    gBootFlow = BOOT_FLOW_NORMAL;
  }
  return PassEnd::NothingBooted;
}

PassEnd BootLoop::LaunchInTurn(std::span<const UINT16> Order) {
  for (UINTN Next = 0; Next < Order.size();) {
    const std::span<const UINT16> Remaining = Order.subspan(Next++);
    const BOOT_OPTION_ENTRY* Option = FindActiveOption(Remaining.front());
    if (!Option || (Option->IsLegacyGroup() && !IsLegacyGroupBootable(*Option))) continue;

    Result = LaunchBootOptionByNumber(Remaining.front(), Remaining);
    if (!std::exchange(FirstAttemptMade, true)) {
      SignalProtocolEvent(POST_EVENT_FIRST_BOOT_RETURNED);
      if (gBootFlow == BOOT_FLOW_RETURN_AFTER_BOOT) return PassEnd::ReturnToCaller;
    }
    if (Next < Order.size()) continue;

    Result = RunBootFlowAfterBootFailure();
    if (Result != EFI_NOT_STARTED) break;
    if (PollForSetupKey()) return PassEnd::SetupAsked;
    Next = 0;
  }
  return PassEnd::NothingBooted;
}

}  // namespace

EFI_STATUS OpenSetup() {
  gEnterSetup = gLoginLevel != LOGIN_USER;
  if (!gEnterSetup) return EFI_UNSUPPORTED;

  const ScopedValue Muted{gPostMessagesEnabled, false};
  const ScopedValue InSetup{gInSetup, true};
  if (gPostStatus != POST_STATUS_BOOT_MENU) gPostStatus = POST_STATUS_ENTERING_SETUP;
  ResetConsoleInput();
  const EFI_STATUS Status = EnterSetup();
  SignalProtocolEvent(POST_EVENT_SETUP_RETURNED);
  return Status;
}

EFI_STATUS RunBootLoop() { return BootLoop{}.Run(); }
