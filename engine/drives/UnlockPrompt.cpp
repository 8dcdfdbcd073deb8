#include "engine/drives/UnlockPrompt.h"

#include <algorithm>

#include "engine/boot/launch/Launch.h"
#include "engine/drives/DriveList.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/password/PasswordBox.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Firmware.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/StatusCode.h"
#include "strings/Drives.h"
#include "strings/Post.h"

namespace {

constexpr UINTN USER_ATTEMPTS = 3;
constexpr UINTN ALL_ATTEMPTS = 5;  // as many as a drive allows between two power cycles

class UnlockDialog {
 public:
  explicit UnlockDialog(DRIVE_SECURITY_RECORD& Locked) : Drive(Locked) {}

  void Run() {
    Outcome Result = Ask(DRIVE_PASSWORD_KIND::User, USER_ATTEMPTS, STR_ENTER_DRIVE_USER_PASSWORD, STR_ESC_FOR_MASTER);
    if (Result == Outcome::Refused) Tell(STR_INVALID_PASSWORD);
    const bool HasMaster = GetDrivePasswordFlags(Drive).value_or(0) & DRIVE_HAS_MASTER_PASSWORD;
    if (HasMaster && (Result == Outcome::Refused || Result == Outcome::Left))
      Result = Ask(DRIVE_PASSWORD_KIND::Master, ALL_ATTEMPTS, STR_ENTER_DRIVE_MASTER_PASSWORD);

    if (Result == Outcome::Exhausted) {
      DrawBoxFor({STR_DRIVE_NEEDS_POWER_CYCLE});
      Tell(STR_DRIVE_NEEDS_POWER_CYCLE);
    } else if (Drive.Locked && Attempts > 0) {
      Tell(STR_DRIVE_STAYS_LOCKED);
      ReportStatusCodeValue(EFI_ERROR_CODE | EFI_ERROR_MAJOR, STATUS_CODE_INVALID_DRIVE_PASSWORD);
    }
  }

 private:
  enum class Outcome { Unlocked, Refused, Left, Exhausted };

  // Until Limit attempts have been made in all.
  Outcome Ask(DRIVE_PASSWORD_KIND Kind, UINTN Limit, EFI_STRING_ID Prompt, EFI_STRING_ID Hint = 0) {
    DrawBoxFor({Prompt, Hint, STR_DRIVE_STAYS_LOCKED});
    while (true) {
      if (GetDriveStatus(Drive).value_or(0) & DRIVE_SECURITY_ATTEMPTS_EXHAUSTED) return Outcome::Exhausted;
      ShowPasswordMessage(Width, Prompt, {Field.Column, Field.Row - 1}, false);
      if (Hint) ShowPasswordMessage(Width, Hint, {Field.Column, Field.Row + 1}, false);

      Secret<std::array<CHAR16, DRIVE_PASSWORD_LENGTH + 1>> Typed;
      if (const EFI_STATUS Status = ReadPassword(Typed.Value, Field); EFI_ERROR(Status))
        return Status == EFI_ABORTED ? Outcome::Left : Outcome::Refused;
      ++Attempts;
      if (!EFI_ERROR(UnlockDrive(ViewOfField(Typed.Value), Drive, Kind))) return Outcome::Unlocked;
      if (Attempts >= Limit) return Outcome::Refused;
      Tell(STR_INVALID_PASSWORD);
    }
  }

  void DrawBoxFor(std::initializer_list<EFI_STRING_ID> Lines) {
    Width = DRIVE_PASSWORD_LENGTH;
    for (const EFI_STRING_ID Line : Lines) {
      if (Line) Width = std::max(Width, GetHiiStringColumns(gHiiHandle, Line));
    }
    ClearTextScreen();
    Field = DrawPasswordBox(Drive.LabelToken, Width);
  }

  void Tell(EFI_STRING_ID Message) const { ShowPasswordMessage(Width, Message, Field, true); }

  DRIVE_SECURITY_RECORD& Drive;
  PASSWORD_FIELD Field;
  UINTN Width = 0;
  UINTN Attempts = 0;
};

}  // namespace

void HddUnlockPrompt(DRIVE_SECURITY_RECORD& Drive) {
  InvokeHooks(ORV_HOOK_POLL_POST_KEYS);  // a setup key pressed early still counts
  const PostKeyPause Pause;
  ResetConsoleInput();
  const PoolPtr<SCREEN_BUFFER> PostMessages = SaveTextScreen();

  SignalProtocolEvent(DRIVE_PROMPT_START_SIGNAL);
  UnlockDialog{Drive}.Run();
  SignalProtocolEvent(DRIVE_PROMPT_END_SIGNAL);

  if (gST->ConOut) gST->ConOut->Reset(gST->ConOut, false);
  ClearConsoleForLaunch();
  ForgetFlushedScreen();
  if (PostMessages) *gScreen = *PostMessages;
}
