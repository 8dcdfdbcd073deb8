// A scrolling line of items that the user drags into a new order, such as the boot list. Its value is the items' ids.
#pragma once

#include "gui/widgets/scrolling/ScrollingList.h"

// A drop reports WIDGET_EVENT_ACTIVATED, with the ids in their new order as the Value and their count as the Number.
class CScrollContainer final : public CScrollingList {
 public:
  CScrollContainer() : CScrollingList(TrackAxes::Both) {}

  // Orientation, ListStart, ItemGap, CrossExtra.
  void ApplyAttributes(AttributeList List) override;
  // A list of ids becomes the view ids of the items, in their order. An item keeps its id wherever it is dragged.
  void SetValue(TypedValue NewValue) override;
  void ResetScroll();

  void OnPointerUp(const PointerEvent& Event) override;
  bool HandleKey(ORV_ACTION Action) override;
  void OnWidthChanged() override { FitViews(); }
  void OnHeightChanged() override { FitViews(); }
  void OnNotify(WIDGET_NOTIFY Code) override;

 protected:
  bool Build() override;

 private:
  class CPlacementLayout;

  Axis GetAxis() const { return Orientation.value_or(Axis::Horizontal); }
  void FitViews();
  void ReportOrder();

  CPlacementLayout* PlacementLayout = nullptr;
};
