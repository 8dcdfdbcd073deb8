#include "engine/post/handshake/PostKeys.h"

#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/options/KeyOptions.h"
#include "engine/input/Actions.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/Display.h"
#include "engine/post/screen/PostManager.h"
#include "engine/post/screen/PostScreen.h"
#include "platform/base/Protocol.h"
#include "strings/Post.h"

namespace {

constexpr UINT64 KeyTimeout = TimerMilliseconds(50);
constexpr UINTN PollPauseMicroseconds = 1000;
constexpr UINT8 LOCK_TOGGLES =
    EFI_TOGGLE_STATE_VALID | EFI_SCROLL_LOCK_ACTIVE | EFI_NUM_LOCK_ACTIVE | EFI_CAPS_LOCK_ACTIVE;

constexpr MSGBOX_HOT_KEY SetupKeys[] = {{SCAN_DELETE, CHAR_NULL, 0}, {SCAN_F2, CHAR_NULL, 0}, {SCAN_NULL, u'.', 0}};
constexpr MSGBOX_HOT_KEY BootMenuKey{SCAN_F8, CHAR_NULL, 0};

// A board lists here the functions that may claim a key, by answering what its boot flow is to do.
using BOOT_FLOW_CALLBACK = decltype(BOOT_FLOW_ENTRY::Callback);
constexpr ORV_HOOK<BOOT_FLOW_CALLBACK(const EXTENDED_KEY_DATA& Key)> gHotKeyProviders{};

ScopedEvent gPostKeyTimer;
UINTN gPauses;

KEY_CODE_PROTOCOL* OpenKeyCodeProtocol() {
  return gST->ConIn ? ProtocolOn<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle) : nullptr;
}

EFI_STATUS ReadKey(KEY_CODE_PROTOCOL* Keyboard, EXTENDED_KEY_DATA& Key) {
  Key = {};
  RETURN_IF_ERROR(Keyboard->ReadKeyStrokeEx(Keyboard, &Key));
  return Key.IsPartial() ? EFI_NOT_READY : EFI_SUCCESS;
}

EFI_STATUS ReadKeyAndDropRest(KEY_CODE_PROTOCOL* Keyboard, EXTENDED_KEY_DATA& Key) {
  RETURN_IF_ERROR(ReadKey(Keyboard, Key));
  for (EXTENDED_KEY_DATA Dropped; !EFI_ERROR(ReadKey(Keyboard, Dropped));) continue;
  return EFI_SUCCESS;
}

bool IsSetupKey(const EXTENDED_KEY_DATA& Key) {
  for (const MSGBOX_HOT_KEY& SetupKey : SetupKeys) {
    if (MatchKey(Key, SetupKey)) return true;
  }
  return false;
}

const BOOT_HOT_KEY* FindBootHotKey(const EXTENDED_KEY_DATA& Key) {
  for (const BOOT_HOT_KEY& HotKey : gBootHotKeys) {
    const auto& [Input, State] = HotKey.Key;
    if (MatchKey(Key, MSGBOX_HOT_KEY{Input.ScanCode, Input.UnicodeChar, State.KeyShiftState})) return &HotKey;
  }
  return nullptr;
}

bool RegisterHotKeyBootFlow(const EXTENDED_KEY_DATA& Key) {
  for (const auto Provider : gHotKeyProviders.Members) {
    const BOOT_FLOW_CALLBACK Callback = Provider ? Provider(Key) : nullptr;
    if (!Callback) continue;
    BOOT_FLOW_ENTRY* Row = FindBootFlow(BOOT_FLOW_REGISTERED_HOT_KEY);
    if (Row) Row->Callback = Callback;
    return Row;
  }
  return false;
}

void AnnounceBootMenu() {
  static bool Announced;
  if (std::exchange(Announced, true)) return;
  PostManagerInterface.DisplayPostMessage(GetHiiString(STR_ENTERING_BOOT_MENU).Get());
}

void DismissLogo() {
  gQuietBoot = false;
  ClearGraphicsScreen();
  InvokeHooks(ORV_HOOK_LOGO_DISMISSED);
  DrawTextPostScreen();
}

void HandlePostKey(const EXTENDED_KEY_DATA& Key) {
  if (IsSetupKey(Key)) {
    gEnterSetup = true;
  } else if (MatchKey(Key, BootMenuKey)) {
    AnnounceBootMenu();
    gBootFlow = BOOT_FLOW_BOOT_MENU;
  } else if (const BOOT_HOT_KEY* HotKey = FindBootHotKey(Key)) {
    gBootFlow = BOOT_FLOW_HOT_KEY_OPTION;
    gHotKeyBootOption = HotKey->BootOption;
  } else if (RegisterHotKeyBootFlow(Key)) {
    gBootFlow = BOOT_FLOW_REGISTERED_HOT_KEY;
  } else if (gQuietBoot && Key.UnicodeChar == CHAR_TAB && Key.ScanCode == SCAN_NULL) {
    DismissLogo();
  }
}

void EFIAPI PollPostKeys(EFI_EVENT, void*) {
  if (gPauses == 0) InvokeHooks(ORV_HOOK_POLL_POST_KEYS);
}

}  // namespace

EFI_STATUS ReadKeyWithTimeout(EXTENDED_KEY_DATA& Key) {
  KEY_CODE_PROTOCOL* Keyboard = OpenKeyCodeProtocol();
  if (!Keyboard) return EFI_UNSUPPORTED;

  ScopedEvent Timer;
  UINTN Index = 0;
  EFI_STATUS Status = Timer.StartTimer(TimerRelative, KeyTimeout);
  EFI_EVENT Events[] = {Keyboard->WaitForKeyEx, Timer.Get()};
  if (!EFI_ERROR(Status)) Status = gBS->WaitForEvent(std::size(Events), Events, &Index);
  if (EFI_ERROR(Status)) {
    gBS->Stall(PollPauseMicroseconds);  // a notification may not wait, so it polls
  } else if (Events[Index] == Timer.Get()) {
    return EFI_NOT_READY;
  }
  return ReadKeyAndDropRest(Keyboard, Key);
}

EXTENDED_KEY_DATA WaitForKey() {
  const PostKeyPause Pause;
  for (EXTENDED_KEY_DATA Key;; gBS->Stall(PollPauseMicroseconds)) {
    KEY_CODE_PROTOCOL* Keyboard = OpenKeyCodeProtocol();
    if (Keyboard && !EFI_ERROR(ReadKey(Keyboard, Key))) return Key;
  }
}

void ResetConsoleInput(BOOLEAN ExtendedVerification) {
  if (!gST->ConIn) return;
  // The console's reset also turns its locks off, so they are read first and given back: the board's NumLock set at
  // power-on, or what the user has struck since. A read with no key behind it still tells them.
  auto* Keyboard = ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  EFI_KEY_DATA Before{};
  if (Keyboard) Keyboard->ReadKeyStrokeEx(Keyboard, &Before);
  gST->ConIn->Reset(gST->ConIn, ExtendedVerification);
  const UINT8 Locks = Before.KeyState.KeyToggleState & LOCK_TOGGLES;
  if (Keyboard && (Locks & EFI_TOGGLE_STATE_VALID)) Keyboard->SetState(Keyboard, &Locks);
}

void EnterSetupKeyPoller() {
  KEY_CODE_PROTOCOL* Keyboard = OpenKeyCodeProtocol();
  if (!Keyboard || gEnterSetup || gBootFlow != BOOT_FLOW_NORMAL) return;
  for (EXTENDED_KEY_DATA Key; !EFI_ERROR(ReadKeyAndDropRest(Keyboard, Key));) HandlePostKey(Key);
}

void StartPostKeyTimer(UINT64 Period) {
  if (gPostKeyTimer || EFI_ERROR(gPostKeyTimer.StartTimer(TimerPeriodic, Period, PollPostKeys))) return;
  gBS->SignalEvent(gPostKeyTimer.Get());
}

void StopPostKeyTimer() { gPostKeyTimer.Close(); }

PostKeyPause::PostKeyPause() { ++gPauses; }
PostKeyPause::~PostKeyPause() { --gPauses; }
