#include "gui/core/render/DirtyRegion.h"

void DirtyRegion::Add(Rect Area, const Rect& Screen) {
  Area = Area.Intersection(Screen);
  if (Area.Empty()) return;

  // Swallowing one rectangle can make the area reach one that it missed before.
  for (UINTN Index = 0; Index < Count;) {
    if (Areas[Index].Contains(Area)) return;
    if (Areas[Index].Intersects(Area)) {
      Area = Area.Union(Areas[Index]);
      Areas[Index] = Areas[--Count];
      Index = 0;
    } else {
      ++Index;
    }
  }

  if (Count == CAPACITY) {
    Count = 0;
    Area = Screen;
  }
  Areas[Count++] = Area;
}
