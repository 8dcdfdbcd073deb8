// Read-only wrapped text: a form's subtitle, the text of a frame, or the message of a box.
#pragma once

#include "engine/text/TextScreen.h"
#include "forms/controls/base/Control.h"
#include "platform/base/Text.h"

class Subtitle : public ORV_CONTROL {
 public:
  Subtitle();

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

  TEXT_ALIGNMENT Justify = TEXT_ALIGNMENT::Left;

  // Shown in place of the descriptor's prompt.
  PoolString OwnText;

 private:
  PoolString FetchText() const;

  UINTN ScrollOffset = 0;  // the first line shown; only the help frame scrolls
};
