#include "forms/controls/questions/PopupPassword.h"

#include "engine/drives/DrivePasswords.h"
#include "engine/lib/HiiString.h"
#include "engine/password/Password.h"
#include "engine/variables/Save.h"
#include "engine/variables/VariableIndex.h"
#include "forms/browser/Callbacks.h"
#include "forms/controls/popups/PopupEdit.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "platform/services/PostManager.h"
#include "strings/Boot.h"
#include "strings/Boxes.h"
#include "strings/Dialogs.h"
#include "strings/Post.h"

SecretText PopupPassword::PromptPassword(EFI_STRING_ID Prompt) const {
  CONTROL_DESCRIPTOR Entry = Descriptor;
  Entry.HiiHandle = gHiiHandle;
  Entry.Prompt = Prompt;
  PopupEdit Edit;
  Edit.Hidden = true;
  if (EFI_ERROR(Edit.Initialize(Entry)) || !Edit.RunPopupEdit()) return {};

  SecretText Password{Edit.MaxChars()};
  if (!Password) return {};
  CopyText(Password.Field(), Edit.GetText());
  if (Descriptor.VariableIndex == VARIABLE_INDEX_SETUP_PASSWORD || IsDrivePassword(Descriptor))
    UppercaseChars(Password.Field());
  return Password;
}

bool PopupPassword::HasPassword() const {
  return IsDrivePassword(Descriptor) ? !EFI_ERROR(ValidateHddPassword(Descriptor)) : IsPasswordSet(Descriptor);
}

bool PopupPassword::CheckOldPassword(const SecretText& Entered) const {
  if (IsDrivePassword(Descriptor)) return !EFI_ERROR(ValidateHddPassword(Descriptor, Entered.View()));
  const UINTN Size = GetQuestionWidth(Descriptor);
  const SecretText Stored = ReadControlText(Descriptor);
  const bool IsEncoded = IsPasswordEncoded(Descriptor);
  const SecretText Encoded = IsEncoded ? DuplicateEncodedPassword(Entered.View(), Size) : SecretText{};
  const SecretText& Candidate = IsEncoded ? Encoded : Entered;
  return Stored && Candidate && SameBytes(BytesAt(Stored.Get(), Size), BytesAt(Candidate.Get(), Size));
}

bool PopupPassword::AskCurrentPassword() const {
  const SecretText Entered = PromptPassword(STR_ENTER_CURRENT_PASSWORD);
  if (!Entered) return false;
  if (CheckOldPassword(Entered)) return true;
  ShowError(STR_INVALID_PASSWORD);
  return false;
}

SecretText PopupPassword::AskNewPassword() const {
  static const MESSAGE_BOX_PARAMS ClearQuestion{.TitleToken = STR_WARNING, .TextToken = STR_CLEAR_OLD_PASSWORD};
  const auto Refuse = [](EFI_STRING_ID Message) {
    ShowError(Message);
    return SecretText{};
  };

  SecretText Password = PromptPassword(STR_CREATE_NEW_PASSWORD);
  while (Password && Password.View().empty() && !IsDrivePassword(Descriptor)) {
    if (!HasPassword()) return Refuse(STR_INVALID_PASSWORD);
    if (IsConfirmed(&ClearQuestion)) return Password;
    Password = PromptPassword(STR_CREATE_NEW_PASSWORD);
  }
  if (!Password) return {};
  const UINTN Length = Password.View().size();
  if (Length > 0 && Length < GetQuestionMinimum(Descriptor)) return Refuse(STR_INVALID_INPUT_RANGE);

  const SecretText Confirmation = PromptPassword(STR_CONFIRM_NEW_PASSWORD);
  if (!Confirmation) return {};
  return Confirmation.View() == Password.View() ? std::move(Password) : Refuse(STR_INVALID_PASSWORD);
}

void PopupPassword::Store(const SecretText& Password) {
  if (IsDrivePassword(Descriptor)) {
    const EFI_STATUS Status = SetHddPassword(Descriptor, Password.View());
    RefreshHddSecurityPage();
    if (Status == EFI_ACCESS_DENIED) ShowError(STR_INVALID_PASSWORD);
    if (EFI_ERROR(Status)) return;
  }
  SaveCallbackNewValue(&Descriptor, Password.View());
  SaveCallbackOldValue(&Descriptor);
  NotifyValue(BytesAt(Password.Get(), GetQuestionWidth(Descriptor)), ORV_NOTIFY_PASSWORD);
  CallDriver();
}

void PopupPassword::RunPasswordDialog() {
  if (HasPassword() && !AskCurrentPassword()) return;
  if (const SecretText Password = AskNewPassword()) Store(Password);
}

EFI_STATUS PopupPassword::HandleAction(ORV_INPUT_EVENT& Event) {
  if (!IsSelectedBy(Event)) return EFI_UNSUPPORTED;
  RunPasswordDialog();
  return EFI_SUCCESS;
}
