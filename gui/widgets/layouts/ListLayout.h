// Stacks a view's visible children in one line. Their other coordinate is left alone, and so are pinned children.
#pragma once

#include "gui/core/view/View.h"

class CListLayout final : public CLayout {
 public:
  explicit CListLayout(Axis Line = Axis::Vertical) : Along(Line) {}

  void Layout(CView& Container) override;

  // The owner calls the view's Relayout after changing these.
  Axis Along;
  INT32 Start = 0, Spacing = 0;
};
