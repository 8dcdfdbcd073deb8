// Where a view is and how large: positions, alignment, fitting, layout and the hit test.
#include "gui/core/render/Compositor.h"
#include "gui/core/view/View.h"
#include "gui/core/view/Widget.h"
#include "platform/base/Scope.h"

namespace {

// A layout runs again when it made a size change. This ends one that never settles.
constexpr int MAX_LAYOUT_ROUNDS = 8;

// Screen positions are worked out on demand and hold until any view moves, so a move need not visit the subtree.
UINT64 gPositionAge = 1;

List<CView>& DeferredLayouts() {
  static List<CView> Views;
  return Views;
}

INT32 AlignedPosition(Alignment How, INT32 Offset, INT32 Slack) {
  if (How == Alignment::Start) return Offset;
  return How == Alignment::Center ? Slack / 2 : Slack - Offset;
}

INT32 ShiftInside(INT32 Low, INT32 High, INT32 LowLimit, INT32 HighLimit) {
  return Low < LowLimit ? LowLimit - Low : std::min(HighLimit - High, 0);
}

// Of the visible children's right and bottom edges.
Point FarthestEdges(const CView& Container) {
  Point Edges;
  for (const CView& Child : Container.Children()) {
    if (!Child.GetVisible()) continue;
    Edges = {std::max(Edges.X, Child.GetX() + Child.GetWidth()), std::max(Edges.Y, Child.GetY() + Child.GetHeight())};
  }
  return Edges;
}

}  // namespace

void CView::ForgetAbsPositions() {
  ++gPositionAge;
  CCompositor::Instance().RequestRepaintPass();  // views may have come on to the screen, or left it
}

Point CView::GetAbsPosition() const {
  if (AbsPositionAge != gPositionAge) {
    AbsPositionAge = gPositionAge;
    const CView* Base = Anchor ? Anchor.Get() : Parent;
    AbsPosition = Base ? Base->GetAbsPosition() + Position : Position;
  }
  return AbsPosition;
}

Rect CView::GetRect() const {
  const Point Corner = GetAbsPosition();
  return Rect::FromSize(Corner.X, Corner.Y, Width, Height);
}

bool CView::IntersectsScreen() const { return GetRect().Intersects(CCompositor::Instance().GetRootRect()); }

// Only the children that may reach the point are asked. Those of a flattened view show only inside it.
CView* CView::ViewAt(Point Where) {
  if (!Visible) return nullptr;
  const bool Inside = GetRect().Contains(Where.X, Where.Y);
  if (Inside || (!ClipChildren && !CacheEnabled)) {
    const auto HitBelow = [Where](CView& Child) {
      CView* Hit = Child.ViewAt(Where);
      return Hit && Hit->HitTestable ? Hit : nullptr;
    };
    if (CView* Hit = FindChildNear(FromCorner(Rect::FromSize(Where.X, Where.Y, 1, 1)), HitBelow)) return Hit;
  }
  return Inside ? this : nullptr;
}

bool CView::Move(Point To) {
  if (To == Position) return false;
  RecompositeArea();
  Position = To;
  ForgetPlace();
  ForgetAbsPositions();
  RecompositeArea();
  return true;
}

void CView::SetX(INT32 Value) {
  const bool Moved = Move({Value, Position.Y});
  NotifyListeners(VIEW_EVENT_X);
  if (Owner) Owner->OnXChanged();
  if (Moved && Parent) Parent->OnChildGeometryChanged(*this);
}

void CView::SetY(INT32 Value) {
  const bool Moved = Move({Position.X, Value});
  NotifyListeners(VIEW_EVENT_Y);
  if (Owner) Owner->OnYChanged();
  if (Moved && Parent) Parent->OnChildGeometryChanged(*this);
}

void CView::SetPosition(Point Value) {
  const bool Moved = Move(Value);
  SetX(Position.X);
  SetY(Position.Y);
  if (Moved && Parent) Parent->OnChildGeometryChanged(*this);
}

void CView::SetAnchor(CView* Value) {
  RecompositeArea();
  Anchor = Encloses(Value) ? nullptr : Value;
  if (Anchor) Anchor->AnchorsOthers = true;
  ForgetPlace();
  ForgetAbsPositions();
  RecompositeArea();
  SetPosition(Position);
}

void CView::Resize(INT32& Side, INT32 Value, VIEW_EVENT Event, void (CWidget::*Tell)()) {
  const bool Resized = Side != Value;
  if (Resized) {
    RecompositeArea();
    Side = Value;
    ForgetReach();
    Surface = {};
    CacheValid = false;
    RecompositeArea();
    Invalidate();
  }
  Arrange();
  if (Resized && Parent) Parent->Relayout();
  Realign();
  for (CView& Child : Children()) Child.Realign();
  NotifyListeners(Event);
  if (Owner) (Owner->*Tell)();
  if (Resized && Parent) Parent->OnChildGeometryChanged(*this);
  if (KeepInside) KeepInsideClip();
}

void CView::SetWidth(INT32 Value) { Resize(Width, Value, VIEW_EVENT_WIDTH, &CWidget::OnWidthChanged); }
void CView::SetHeight(INT32 Value) { Resize(Height, Value, VIEW_EVENT_HEIGHT, &CWidget::OnHeightChanged); }

void CView::SetSize(INT32 NewWidth, INT32 NewHeight) {
  SetWidth(NewWidth);
  SetHeight(NewHeight);
}

void CView::Realign() {
  if (Parent && HAlign != Alignment::None) SetX(AlignedPosition(HAlign, AlignOffset.X, Parent->Width - Width));
  if (Parent && VAlign != Alignment::None) SetY(AlignedPosition(VAlign, AlignOffset.Y, Parent->Height - Height));
}

void CView::SetHAlign(Alignment Value) {
  HAlign = Value;
  Realign();
}

void CView::SetVAlign(Alignment Value) {
  VAlign = Value;
  Realign();
}

void CView::SetAlignOffsetX(INT32 Value) {
  AlignOffset.X = Value;
  Realign();
}

void CView::SetAlignOffsetY(INT32 Value) {
  AlignOffset.Y = Value;
  Realign();
}

// An owner that sizes a child to the view would otherwise have the two chase each other.
void CView::FitToChildren() {
  if (Fitting) return;
  const ScopedValue Guard{Fitting, true};
  if (FitBoth || FitWidth) {
    if (const INT32 Right = FarthestEdges(*this).X; Right != Width) SetWidth(Right + FitPadding);
  }
  if (FitBoth || FitHeight) {
    if (const INT32 Bottom = FarthestEdges(*this).Y; Bottom != Height) SetHeight(Bottom);
  }
}

void CView::KeepInsideClip() {
  const CView* Clipper = Parent;
  while (Clipper && !Clipper->ClipChildren) Clipper = Clipper->Parent;
  const Rect Clip = Clipper ? Clipper->GetRect() : CCompositor::Instance().GetRootRect();
  const Rect Own = GetRect();
  if (Clip.Contains(Own)) return;
  SetPosition(Position + Point{ShiftInside(Own.Left, Own.Right, Clip.Left, Clip.Right),
                               ShiftInside(Own.Top, Own.Bottom, Clip.Top, Clip.Bottom)});
}

void CView::SetLayout(PoolPtr<CLayout> Value) {
  if (!Value) return;
  Layout = std::move(Value);
  Arrange();
}

void CView::Arrange() {
  if (!Layout) return;
  ArrangeAgain = true;
  if (Arranging) return;
  LayoutDeferred ? DeferredLayouts().Append(DeferredNode) : RunLayout();
}

void CView::FinishLayout() {
  if (!DeferredNode.IsLinked()) return;
  DeferredNode.Unlink();
  RunLayout();
}

void CView::FinishAllLayouts() {
  while (CView* Due = DeferredLayouts().First()) Due->FinishLayout();
}

// While the layout runs, the moves that it makes are only noted: placing n children takes n steps, not n layouts.
void CView::RunLayout() {
  const ScopedValue Guard{Arranging, true};
  for (int Round = 0; Round < MAX_LAYOUT_ROUNDS && std::exchange(ArrangeAgain, false); ++Round) {
    Layout->Layout(*this);
    if (std::exchange(FitPending, false)) {
      FitToChildren();
      NotifyListeners(VIEW_EVENT_RELAID_OUT);
    }
  }
}

// For a child that came or went, which changes the extent even when no other child moves.
void CView::ArrangeAndFit() {
  FitPending = true;
  Arrange();
}

void CView::Relayout() {
  Arrange();
  NotifyListeners(VIEW_EVENT_RELAID_OUT);
}

void CView::OnChildGeometryChanged(const CView& Child) {
  if (Arranging) {
    FitPending = true;
    return;
  }
  if (LayoutDeferred) return ArrangeAndFit();
  FitToChildren();
  if (!Child.NoParentRelayout) Relayout();
}
