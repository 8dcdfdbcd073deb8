// A link to another page, behind an arrow. Its driver may refuse the move, and a special item runs its action.
#pragma once

#include "forms/controls/base/PageRow.h"

class SubmenuControl : public ButtonRow {
 public:
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

 private:
  void DrawRow() override;
  void Follow();
};
