// A one-line field that is typed into where it stands. PopupOpen is set while the user types.
#pragma once

#include "forms/controls/base/PageRow.h"

class EditControl : public PageRow {
 public:
  EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source) override;
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
  EFI_STATUS SetFocus(bool Focus) override;

 protected:
  void DrawRow() override;
  void CancelEditing();

  SecretText Text;

 private:
  UINTN MaxChars() const { return Text.Field().size() - 1; }
  void BeginEditing();
  bool TypeCharacter(const EXTENDED_KEY_DATA& Key);
  bool RemoveLastCharacter();

  SecretText Backup;  // the text before editing began
};
