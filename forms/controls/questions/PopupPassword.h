// A password question. Choosing it asks for the current password, if there is one, and twice for the new one.
#pragma once

#include "forms/controls/base/PageRow.h"

class PopupPassword : public ButtonRow {
 public:
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

 private:
  void RunPasswordDialog();

  // The typed text in a zero-filled buffer as wide as the question. Null when the user cancelled.
  SecretText PromptPassword(EFI_STRING_ID Prompt) const;

  bool HasPassword() const;
  bool CheckOldPassword(const SecretText& Entered) const;

  // These two are false or null when the dialog is to end; the user has then been told why.
  bool AskCurrentPassword() const;
  SecretText AskNewPassword() const;

  void Store(const SecretText& Password);
};
