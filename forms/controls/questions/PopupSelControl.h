// A one-of or check box question: the chosen option in brackets, changed in a popup or with '+' and '-'.
#pragma once

#include <optional>

#include "forms/controls/questions/OptionRow.h"

class PopupSelControl : public OptionRow {
 public:
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

 private:
  void DrawRow() override;
  EFI_STATUS HandleClosed(ORV_INPUT_EVENT& Event) override;
  void Choose(UINTN Index) override;

  // The option with the question's current value, or its standard default.
  std::optional<UINTN> FindStoredOption(bool FromStdDefaults);
  void SelectStoredOption();
  bool WriteOption(UINTN Index);
  ByteView BytesOfOption(UINTN Index);
  void MoveOrderEntry(bool Up);

  UINTN Selected = 0;
};
