// A string question on a page: its prompt and its text, which Enter opens in a popup.
#pragma once

#include "forms/controls/base/PageRow.h"

class PopupString : public PageRow {
 public:
  // EFI_ABORTED when the new text is refused.
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

 private:
  void DrawRow() override;
  bool EditStringValue(SecretText& Value) const;
};
