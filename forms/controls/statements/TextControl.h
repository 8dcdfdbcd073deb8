// A text statement: two texts side by side, fetched anew for every draw. It never takes the focus.
#pragma once

#include "forms/controls/base/PageRow.h"

class TextControl : public PageRow {
 public:
  TextControl() { SetAttributes(EFI_DARKGRAY, Colors.StaticBackground); }

  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
  EFI_STATUS SetFocus(bool) override { return EFI_UNSUPPORTED; }
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

 private:
  void DrawRow() override;
  PoolString FetchSecondText() const;
  UINTN SecondTextCells(UINTN RowLeft, UINTN RowWidth) const;
};
