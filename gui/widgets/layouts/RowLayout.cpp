/*
 * Finds a place for each unpinned child by starting at a corner and stepping past whatever is in
 * the way. Layout walks the children through First and Next, which reverse the order when
 * mirrored; FindPlace asks FindObstacle until nothing overlaps. Measure then takes the height in
 * use.
 */
#include "gui/widgets/layouts/RowLayout.h"

#include "gui/widgets/layouts/Span.h"

namespace {

constexpr INT32 MIRRORED_MARGIN = 10, MIRRORED_GAP = 15;

}  // namespace

CView* CRowLayout::First(const CView& Container) const {
  return Mirrored ? Container.GetLastInOrder() : Container.GetFirstInOrder();
}

CView* CRowLayout::Next(const CView& Child) const { return Mirrored ? Child.GetPrevInOrder() : Child.GetNextInOrder(); }

void CRowLayout::Layout(CView& Container) {
  for (CView* Child = First(Container); Child; Child = Next(*Child)) {
    if (!Child->GetNoParentRelayout()) Child->SetPosition(FindPlace(Container, *Child));
  }
  const INT32 Before = std::exchange(Extent, Measure(Container));
  // Extent already holds the new height here, so a listener may read GetExtent.
  if (Extent != Before) ExtentChanged();
}

// The pinned children come first, then those that were placed before this one.
std::optional<Rect> CRowLayout::FindObstacle(const CView& Container, const CView& Child, Point Place) const {
  const Rect Wanted = Rect::FromSize(Place.X, Place.Y, Child.GetWidth(), Child.GetHeight());
  for (const CView* Other = First(Container); Other; Other = Next(*Other)) {
    if (Other->GetNoParentRelayout() && PlaceOf(*Other).Intersects(Wanted)) return PlaceOf(*Other);
  }
  // The walk stops at the child itself, since later children still have their places from the
  // previous layout.
  for (const CView* Other = First(Container); Other != &Child; Other = Next(*Other)) {
    if (PlaceOf(*Other).Intersects(Wanted)) return PlaceOf(*Other);
  }
  return std::nullopt;
}

// A negative gap would never get past an obstacle.
Point CRowLayout::FindPlace(const CView& Container, const CView& Child) const {
  const INT32 Width = Child.GetWidth(), Room = Container.GetWidth();
  Point Place{StartX, StartY};
  if (Mirrored) Place = {Room - Width - MIRRORED_MARGIN, Container.GetHeight() - Child.GetHeight()};
  while (const std::optional<Rect> Obstacle = FindObstacle(Container, Child, Place)) {
    Place.X = Mirrored ? Obstacle->Left - Width - MIRRORED_GAP : Obstacle->Right + std::max(GapX, 0);
    // In a room of 200 with a gap of 10, a child 80 wide beside an obstacle that ends at 80 goes
    // to 90. Beside one that ends at 170 it would need 260, so it starts a new row below that
    // obstacle. The width is tested only after an obstacle, so a child wider than the room still
    // gets a place.
    if (Mirrored ? Place.X < 0 : Place.X + Width > Room) Place = {StartX, Obstacle->Bottom + std::max(GapY, 0)};
  }
  return Place;
}

INT32 CRowLayout::Measure(const CView& Container) const {
  std::optional<Span> Used;
  for (CView* Child = Container.GetFirstInOrder(); Child && Child->GetVisible(); Child = Child->GetNextInOrder()) {
    const Span Own = SpanOf(*Child, Axis::Vertical);
    Used = Used ? Span{std::min(Used->Start, Own.Start), std::max(Used->End, Own.End)} : Own;
  }
  // Children at 20 to 50 and 60 to 100 with a StartY of 5 give 80 + 10 = 90.
  return Used && Used->Length() != 0 ? Used->Length() + 2 * StartY : 0;
}
