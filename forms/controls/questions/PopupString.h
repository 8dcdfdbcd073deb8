// A string question on a page: its prompt and its text, which Enter opens in a popup.
#pragma once

#include "engine/ControlColors.h"
#include "forms/controls/base/Control.h"
#include "platform/base/Text.h"

class PopupString : public ORV_CONTROL {
 public:
  PopupString();

  EFI_STATUS Draw() override;
  // EFI_ABORTED when the new text is refused.
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
  EFI_STATUS SetFocus(bool Focus) override { return SetFocusIfSelectable(Focus); }
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

 private:
  // From the variable cache, in a buffer as wide as the question; null without memory.
  SecretText ReadValue() const;
  bool EditStringValue(SecretText& Value) const;
  EFI_STATUS Commit(const SecretText& Value);

  const CONTROL_COLORS Colors = GetControlColors();
  const UINTN PromptWidth = gPromptColumnWidth;
};
