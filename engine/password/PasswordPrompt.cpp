#include "engine/password/PasswordPrompt.h"

#include <algorithm>
#include <array>

#include "engine/hooks/Hooks.h"
#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/password/Password.h"
#include "engine/password/PasswordBox.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/screen/PostManager.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/DriveSecurityState.h"
#include "platform/services/PostEvents.h"
#include "platform/uefi/StatusCode.h"
#include "strings/Post.h"

namespace {

constexpr UINT64 PasswordAttempts = 3;

LOGIN_LEVEL AskUntilRight(PASSWORD_FIELD Field, UINTN Width) {
  for (UINT64 Attempts = PasswordAttempts; Attempts > 0;) {
    Secret<std::array<CHAR16, SETUP_PASSWORD_LENGTH + 1>> Typed;
    const EFI_STATUS Status = ReadPassword(Typed.Value, Field);
    if (Status == EFI_ABORTED) continue;
    if (Status == EFI_TIMEOUT) break;
    if (const LOGIN_LEVEL Level = MatchPassword(ViewOfField(Typed.Value)); Level != LOGIN_NONE) return Level;
    ShowPasswordMessage(Width, STR_INVALID_PASSWORD, Field, --Attempts > 0);
  }
  return LOGIN_NONE;
}

void EntryPasswordPrompt() {
  SignalProtocolEvent(POST_EVENT_PASSWORD_PROMPT_START);
  ReportStatusCodeValue(EFI_PROGRESS_CODE, STATUS_CODE_INPUT_WAIT);
  InvokeHooks(ORV_HOOK_POLL_POST_KEYS);  // a setup key pressed early still counts
  const PostKeyPause Pause;
  ResetConsoleInput();
  const PoolPtr<SCREEN_BUFFER> PostMessages = SaveTextScreen();

  const UINTN Width = std::max(SETUP_PASSWORD_LENGTH, GetHiiStringColumns(gHiiHandle, STR_INVALID_PASSWORD));
  const PASSWORD_FIELD Field = DrawPasswordBox(STR_ENTER_PASSWORD, Width);
  if (const LOGIN_LEVEL Level = AskUntilRight(Field, Width); Level != LOGIN_NONE) {
    ClearTextScreen();
    FlushTextScreen();
    SetLoginLevel(Level);
    SignalProtocolEvent(Level == LOGIN_USER ? POST_EVENT_USER_LOGIN : POST_EVENT_ADMIN_LOGIN);
  } else {
    SignalProtocolEvent(POST_EVENT_LOGIN_FAILED);
    ReportStatusCodeValue(EFI_ERROR_CODE | EFI_ERROR_MAJOR, STATUS_CODE_INVALID_PASSWORD);
    ShowPasswordMessage(Width, STR_INVALID_PASSWORD, Field, false);
  }
  SignalProtocolEvent(POST_EVENT_PASSWORD_PROMPT_END);
  if (PostMessages) *gScreen = *PostMessages;
}

void LogInOrHalt(PASSWORD_PROMPT_TYPE Type) {
  if (const auto* Override = LocatePostManagerOverride()) {
    UINT64 Attempts = PasswordAttempts;
    gLoginLevel = static_cast<LOGIN_LEVEL>(Override->PromptPassword(Type, &Attempts, 0));
  } else {
    EntryPasswordPrompt();
  }
  if (gLoginLevel != LOGIN_NONE) return;
  StopPostKeyTimer();
  HaltMachine();
}

}  // namespace

void CheckUserPasswordHook() {
  const auto* Drives = Locate<DRIVE_SECURITY_STATE_PROTOCOL>();
  const auto Check = ReadNvramValue<CHECK_USER_PASSWORD>(CHECK_USER_PASSWORD::Name, CHECK_USER_PASSWORD::Guid);
  if (!Drives || !Drives->ReplacesPowerOnPrompt || Drives->PromptAnyway == 1 || (Check && Check->Always)) {
    PromptPostPassword();
  }
}

void PromptPostPassword() {
  if (gLoginLevel == LOGIN_NONE && GetInstalledPasswords().User) LogInOrHalt(PASSWORD_PROMPT_POWER_ON);
}

void PromptSetupPassword() {
  if (gLoginLevel != LOGIN_NONE) return;
  if (GetInstalledPasswords().Admin) {
    LogInOrHalt(PASSWORD_PROMPT_SETUP);
  } else {
    SetLoginLevel(LOGIN_ADMIN);
  }
}
