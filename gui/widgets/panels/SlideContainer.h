// A panel that slides in from the right when the pointer touches its top-right corner, and out when it leaves to the
// left. Its items take the focus only while it is open.
#pragma once

#include "gui/widgets/panels/ItemsPanel.h"

class CListLayout;

class CSlideContainer final : public CItemsPanel {
 public:
  CSlideContainer();

  // Orientation, ListStart, ItemGap. The normal picture lies behind the items, and comes and goes with them.
  void ApplyAttributes(AttributeList List) override;

  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& /*Event*/) override { CloseIfLeft(); }
  bool HandleKey(ORV_ACTION Action) override;
  void OnNotify(WIDGET_NOTIFY Code) override;

 protected:
  bool Build() override;
  void OnAnimationStep(double Progress) override;
  void OnAnimationEnd() override;
  // Nothing is clicked on the way: the items stand still before they take the pointer, and a closing panel takes none.
  bool HoldsPointer() const override { return View->IsShown(); }

 private:
  void CloseIfLeft();
  void Slide(bool In);

  CListLayout* ItemsLayout = nullptr;
  std::optional<Point> Home;  // taken when the panel first opens
  bool Open = false;
};
