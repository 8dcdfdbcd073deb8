// Lets its children flow in rows, and the user drag them into a new order, which the keys then follow.
#pragma once

#include "gui/widgets/panels/ItemsPanel.h"

class CReorderContainer final : public CItemsPanel {
 public:
  // The left and top margins are the first child's place, the right and bottom ones the gaps.
  void ApplyAttributes(AttributeList List) override;

  void OnPointerUp(const PointerEvent& Event) override;
  bool HandleKey(ORV_ACTION Action) override;
  void OnNotify(WIDGET_NOTIFY Code) override;

 protected:
  bool Build() override;

 private:
  class CReorderLayout;

  CReorderLayout* ReorderLayout = nullptr;
};
