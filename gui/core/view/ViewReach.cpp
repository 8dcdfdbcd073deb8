// What the views below a view cover, so that the passes over the tree can leave out what lies far from the screen.
//
// Each view keeps its reach, counted from its own corner, and the places of its children as it last counted them. A
// change goes up the tree until it meets a view that has already been told, and the next question counts again only
// what was told. A view that moves changes nothing below it: a list that scrolls keeps the reach of every row.
//
// Where many children follow one another, the view also lists those that show something, in order, so that the run near
// an area is found by halving the list, and a hidden child costs nothing.
#include <algorithm>

#include "gui/core/view/View.h"

namespace {

// Fewer children are all visited: finding a run among them would cost more.
constexpr UINTN RUN_MINIMUM = 16;

INT32 StartAlong(const Rect& Area, Axis Along) { return Along == Axis::Vertical ? Area.Top : Area.Left; }
INT32 EndAlong(const Rect& Area, Axis Along) { return Along == Axis::Vertical ? Area.Bottom : Area.Right; }

// Neither may begin before the other does, nor end before it.
bool Follows(const Rect& Earlier, const Rect& Later, Axis Along) {
  return StartAlong(Earlier, Along) <= StartAlong(Later, Along) && EndAlong(Earlier, Along) <= EndAlong(Later, Along);
}

}  // namespace

// A view that blurs what lies below it reaches the whole screen.
Rect CView::CountReach() {
  Rect Area = BlurBehind ? EVERYWHERE : Rect::FromSize(0, 0, Width, Height);
  if (!ClipChildren && !CacheEnabled) Area = Area.Union(ChildrenReach);
  KnownReach = SpreadAbout(Area, Pivot);
  ReachKnown = true;
  return KnownReach;
}

// A view placed from another one than its parent may be anywhere.
Rect CView::PlaceInParent() {
  if (!Visible) return {};
  if (Anchor && Anchor.Get() != Parent) return EVERYWHERE;
  return Reach().Moved(Position.X, Position.Y);
}

void CView::ForgetReach() {
  ReachKnown = false;
  ForgetPlace();
}

// A view that is already to be counted again has told those above it.
void CView::ForgetPlace() {
  for (CView* Level = this; Level->Parent && !Level->RecountNode.IsLinked(); Level = Level->Parent) {
    Level->Parent->Recount.Append(Level->RecountNode);
  }
}

void CView::ForgetChildren() {
  ChildrenCounted = false;
  Stacked.Truncate(0);
  ForgetPlace();
}

// Answers whether any child's place changed. Only a change counts them all again; then a child with a surface may lie
// anywhere. A child that shows nothing gives its surfaces up at once, since no pass visits it where the children stack.
bool CView::CountAgain() {
  if (ChildrenCounted) {
    bool Same = true;
    while (CView* Child = Recount.First()) {
      Child->RecountNode.Unlink();
      Same &= Child->PlaceInParent() == Child->Counted;
    }
    if (Same) return false;
  }
  ChildrenCounted = true;
  ReachKnown = false;
  ChildrenReach = {};
  SurfacesNear = EVERYWHERE;
  bool Down = true, Across = true;
  const CView* Previous = nullptr;
  UINTN Count = 0, Showing = 0;
  for (CView& Child : Children()) {
    ++Count;
    Child.RecountNode.Unlink();
    Child.Counted = Child.PlaceInParent();
    if (Child.Counted.Empty()) {
      Child.ReleaseSurfaces();
      continue;
    }
    ++Showing;
    ChildrenReach = ChildrenReach.Union(Child.Counted);
    if (Previous) {
      Down &= Follows(Previous->Counted, Child.Counted, Axis::Vertical);
      Across &= Follows(Previous->Counted, Child.Counted, Axis::Horizontal);
    }
    Previous = &Child;
  }
  if (Count < RUN_MINIMUM) Down = Across = false;
  StackedAlong = Down ? std::optional{Axis::Vertical} : Across ? std::optional{Axis::Horizontal} : std::nullopt;
  // Without memory for the list of those that show, all are visited.
  Stacked.Truncate(0);
  if (!StackedAlong || !Stacked.Reserve(Showing)) {
    StackedAlong.reset();
    Stacked = {};
    return true;
  }
  for (CView& Child : Children()) {
    if (!Child.Counted.Empty()) (void)Stacked.Append(&Child);  // reserved
  }
  return true;
}

// The run lies between the last child that ends before the area and the first that begins after it.
CView::StackRun CView::RunNear(const Rect& Area) const {
  const Axis Along = *StackedAlong;
  const INT32 Low = StartAlong(Area, Along), High = EndAlong(Area, Along);
  const auto Start = Stacked.begin(), End = Stacked.end();
  const auto First =
      std::partition_point(Start, End, [&](const CView* Child) { return EndAlong(Child->Counted, Along) < Low; });
  const auto Last =
      std::partition_point(First, End, [&](const CView* Child) { return StartAlong(Child->Counted, Along) <= High; });
  return {static_cast<UINTN>(First - Start), static_cast<UINTN>(Last - Start)};
}

// Where the children stack, none far from SurfacesNear has a surface, and none that shows nothing.
void CView::ReleaseSurfaces() {
  if (!std::exchange(HoldsSurfaces, false)) return;
  Surface = {};
  Cache = {};
  ForEachChildNear(SurfacesNear, [](CView& Child) { Child.ReleaseSurfaces(); });
  SurfacesNear = {};
}
