#include "screens/dialogs/PasswordChange.h"

#include <algorithm>

#include "engine/drives/DrivePasswords.h"
#include "engine/password/Password.h"
#include "forms/browser/Callbacks.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"

namespace {

// Padded to the question's width. Null without memory.
SecretText ToStoredForm(const CONTROL_DESCRIPTOR& Control, TextView Password) {
  const UINTN Width = GetQuestionWidth(Control);
  if (IsPasswordEncoded(Control)) return DuplicateEncodedPassword(Password, Width);
  SecretText Field{Width / sizeof(CHAR16)};
  if (Field) CopyText(Field.Field(), Password);
  return Field;
}

bool IsCurrentPassword(const CONTROL_DESCRIPTOR& Control, TextView Typed) {
  if (IsDrivePassword(Control)) return !EFI_ERROR(ValidateHddPassword(Control, Typed));
  const SecretText Stored = ReadControlText(Control), Given = ToStoredForm(Control, Typed);
  return Stored && Given && std::ranges::equal(Stored.Field(), Given.Field());
}

EFI_STATUS WritePassword(const CONTROL_DESCRIPTOR& Control, TextView Password) {
  if (IsDrivePassword(Control)) {
    RETURN_IF_ERROR(SetHddPassword(Control, Password));
    RefreshHddSecurityPage();
    return EFI_SUCCESS;
  }
  const SecretText Field = ToStoredForm(Control, Password);
  return Field ? WriteControlValue(Control, BytesAt(Field.Get(), GetQuestionWidth(Control))) : EFI_OUT_OF_RESOURCES;
}

}  // namespace

bool HasPassword(const CONTROL_DESCRIPTOR& Control) {
  return IsDrivePassword(Control) ? !EFI_ERROR(ValidateHddPassword(Control)) : IsPasswordSet(Control);
}

PASSWORD_VERDICT ChangePassword(const CONTROL_DESCRIPTOR& Control, SecretText Current, SecretText New,
                                SecretText Confirmation) {
  using enum PASSWORD_VERDICT;
  if (!Current || !New || !Confirmation) return Invalid;
  if (IsPasswordEncoded(Control) || IsDrivePassword(Control)) {
    for (const SecretText* Text : {&Current, &New, &Confirmation}) UppercaseChars(Text->Field());
  }

  if (Current.View().empty()) {
    if (HasPassword(Control)) return Invalid;
  } else {
    if (!IsCurrentPassword(Control, Current.View())) return WrongCurrent;
    if (New.View().empty() && Confirmation.View().empty() && !IsDrivePassword(Control)) return WantsClearing;
  }

  const UINTN Length = New.View().size();
  const bool Acceptable = New.View() == Confirmation.View() && Length >= GetQuestionMinimum(Control) &&
                          Length <= GetQuestionMaximum(Control);
  return Acceptable && StorePassword(Control, New.View()) ? Stored : Invalid;
}

bool StorePassword(const CONTROL_DESCRIPTOR& Control, TextView Password) {
  SaveCallbackOldValue(&Control);
  if (EFI_ERROR(WritePassword(Control, Password))) return false;
  if (!Control.Has(CONTROL_FLAG_CALLBACK)) return true;

  SaveCallbackNewValue(&Control, Password);
  const EFI_STATUS Status = InvokeControlCallback(Control, EFI_BROWSER_ACTION_CHANGING);
  return !EFI_ERROR(Status) || Status == EFI_UNSUPPORTED;
}
