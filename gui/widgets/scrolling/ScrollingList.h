// What the scrolling containers share: a viewport, the view of the items inside it, and keeping an item in sight.
#pragma once

#include "gui/widgets/base/FocusWalk.h"
#include "gui/widgets/base/SetupItemWidget.h"

class CScrollBar;

class CScrollingList : public CSetupItemWidget {
 public:
  // AccentColor is the thumb's.
  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return ItemsView; }

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  // Remembers the focused item; passes everything on.
  void OnNotify(WIDGET_NOTIFY Code) override;

 protected:
  explicit CScrollingList(TrackAxes Axes) : ScrollAxes(Axes) {}
  bool Build() override;
  void OnAnimationStep(double Progress) override;

  // Ends every movement, so that positions can be relied on.
  void ComeToRest();
  // The edge beyond which an item of this list lies; nothing when it is in sight, or no item of it.
  std::optional<ScrollEdge> FindHidingEdge(const CView* Item, Axis Along) const;
  void ScrollTo(const CView& Item, Axis Along, ScrollEdge Edge);
  void Reveal(const CView* Item, Axis Along);
  // Home and End: the first or the last item of this list that can take the focus.
  bool FocusOutermost(ORV_ACTION Action, Axis Along);

  CScrollBar* ScrollBar = nullptr;
  CView* ItemsView = nullptr;

 private:
  TrackAxes ScrollAxes;
};
