// A popup with one text field. Every copy of the text is wiped, since it may be a password.
#pragma once

#include <optional>

#include "forms/controls/popups/Memo.h"

class PopupEdit;
extern ORV_OBJECT_METHODS<PopupEdit> gPopupEditMethods;

class PopupEdit : public Memo {
 public:
  // For a string or password question, titled with its prompt.
  EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source) override;

  // For a field that belongs to no question.
  EFI_STATUS SetMaxChars(UINTN Count);

  EFI_STATUS Draw() override { return gPopupEditMethods.Draw(*this); }
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override { return gPopupEditMethods.HandleAction(*this, Event); }

  // Tells whether the user accepted the text.
  bool RunPopupEdit();

  // Keeps what fits.
  void SetText(TextView NewText) { CopyText(Text.Field(), NewText); }
  TextView GetText() const { return Text.View(); }
  UINTN MaxChars() const { return Text.Field().size() - 1; }

  // The text as it is shown; null without memory.
  PoolString EchoText() const;

  bool Hidden = false;

  // What the table holds at first.
  static EFI_STATUS DrawPopupEdit(PopupEdit& Edit);
  static EFI_STATUS HandlePopupEditAction(PopupEdit& Edit, ORV_INPUT_EVENT& Event);

 private:
  void BeginChange();
  void Type(const EXTENDED_KEY_DATA& Key);
  void Finish(bool Accept);

  SecretText Text;
  SecretText Backup;  // the text before the first change
  bool Modified = false;
  std::optional<bool> Accepted;
  UINTN CursorColumn = 0, CursorRow = 0;
};
