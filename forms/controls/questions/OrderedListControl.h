// An ordered list: one row for each entry. In its popup '+', '-' and the pointer move them; Enter keeps the order.
#pragma once

#include "forms/controls/questions/OptionRow.h"

class OrderedListControl : public OptionRow {
 public:
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

 private:
  void DrawRow() override;
  EFI_STATUS HandleClosed(ORV_INPUT_EVENT& Event) override;
  EFI_STATUS HandleOpen(ORV_INPUT_EVENT& Event) override;
  void Choose(UINTN Index) override;

  void SortOptionsByStoredOrder();
  ORV_ACTION FollowDrag(const ORV_INPUT_EVENT& Event);
  void MoveOrderedListItem(bool Up);

  UINTN Selected = 0;
  bool Dragging = false;
};
