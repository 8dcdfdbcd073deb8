// What the views below a view cover, so that the passes over the tree can leave out what lies far from the screen.
//
// Each view keeps its reach, counted from its own corner, and the places of its children as it last counted them. A
// change goes up the tree until it meets a view that has already been told, and the next question counts again only
// what was told. A view that moves changes nothing below it: a list that scrolls keeps the reach of every row.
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
  RunStart = nullptr;
  ForgetPlace();
}

// Answers whether any child's place changed. Only a change counts them all again; then a child with a surface may lie
// anywhere.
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
  ChildrenReach = {};
  SurfacesNear = EVERYWHERE;
  bool Down = true, Across = true;
  const CView* Previous = nullptr;
  UINTN Count = 0;
  for (CView& Child : Children()) {
    ++Count;
    Child.RecountNode.Unlink();
    Child.Counted = Child.PlaceInParent();
    if (Child.Counted.Empty()) continue;
    ChildrenReach = ChildrenReach.Union(Child.Counted);
    if (Previous) {
      Down &= Follows(Previous->Counted, Child.Counted, Axis::Vertical);
      Across &= Follows(Previous->Counted, Child.Counted, Axis::Horizontal);
    }
    Previous = &Child;
  }
  if (Count < RUN_MINIMUM) Down = Across = false;
  StackedAlong = Down ? std::optional{Axis::Vertical} : Across ? std::optional{Axis::Horizontal} : std::nullopt;
  return true;
}

// The run lies between the last child that ends before the area and the first that begins after it. A child that
// shows nothing may lie anywhere in that order, and is taken with its neighbours.
CView::ChildRun CView::RunNear(const Rect& Area) {
  const Axis Along = *StackedAlong;
  const INT32 Low = StartAlong(Area, Along), High = EndAlong(Area, Along);
  const auto Before = [&](const CView& Child) {
    return !Child.Counted.Empty() && EndAlong(Child.Counted, Along) < Low;
  };
  const auto After = [&](const CView& Child) {
    return !Child.Counted.Empty() && StartAlong(Child.Counted, Along) > High;
  };
  CView* First = RunStart ? RunStart : FirstChild;
  while (First && First->PrevSibling && !Before(*First->PrevSibling)) First = First->PrevSibling;
  while (First && Before(*First)) First = First->NextSibling;
  RunStart = First;
  if (!First || After(*First)) return {};
  CView* Last = First;
  while (Last->NextSibling && !After(*Last->NextSibling)) Last = Last->NextSibling;
  return {First, Last};
}
