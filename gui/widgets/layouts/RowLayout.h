// Puts each child in the first free place, row by row. A child with NoParentRelayout is pinned: others keep out of it.
#pragma once

#include <optional>

#include "gui/core/base/Callback.h"
#include "gui/core/view/View.h"

class CRowLayout final : public CLayout {
 public:
  void Layout(CView& Container) override;

  // The height of the children up to the first hidden one, with StartY above and below; 0 when there are none.
  INT32 GetExtent() const { return Extent; }

  // The owner calls the view's Relayout after changing these.
  INT32 StartX = 0, StartY = 0;
  INT32 GapX = 0, GapY = 0;
  bool Mirrored = false;  // from the bottom-right corner leftwards, beginning with the last child

  Callback<> ExtentChanged;

 private:
  std::optional<Rect> FindObstacle(const CView& Container, const CView& Child, Point Place) const;
  Point FindPlace(const CView& Container, const CView& Child) const;
  INT32 Measure(const CView& Container) const;
  CView* First(const CView& Container) const;
  CView* Next(const CView& Child) const;

  INT32 Extent = 0;
};
