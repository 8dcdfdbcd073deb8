// The parts of the screen that must be composited again, as rectangles that never overlap.
#pragma once

#include <array>
#include <span>

#include "platform/canvas/Geometry.h"

class DirtyRegion {
 public:
  static constexpr UINTN CAPACITY = 40;

  // A rectangle too many makes the whole screen dirty.
  void Add(Rect Area, const Rect& Screen);

  bool Empty() const { return Count == 0; }
  std::span<const Rect> Rects() const { return {Areas.data(), Count}; }

 private:
  std::array<Rect, CAPACITY> Areas;
  UINTN Count = 0;
};
