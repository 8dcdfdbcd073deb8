/*
 * Lets a drag change the order of a view's children while a derived layout decides where the slots
 * are. FillSlots calls PutInSlot for the children, which places the resting ones and notes the
 * slot of the dragged one. Layout then compares the dragged child with that slot and moves it past
 * neighbours, filling the slots again after each change. Drop ends the drag and passes the new
 * order to the focus list.
 */
#include "gui/widgets/layouts/DragSortLayout.h"

#include "gui/core/loop/Application.h"
#include "gui/widgets/base/Control.h"
#include "gui/widgets/layouts/Span.h"

namespace {

CControl* ControlOf(const CView& View) { return View.GetOwner() ? View.GetOwner()->AsControl() : nullptr; }

}  // namespace

void SetDraggable(CView& Child, bool Draggable) {
  CControl* Control = ControlOf(Child);
  if (!Control) return;
  Control->Draggable = Draggable;
  // A control that can be resized or scrolled still needs the pointer after dragging is switched
  // off.
  Child.SetHitTestable(Draggable || Control->Resizable || Control->KineticScroll);
}

bool IsBeingDragged(const CView& Child) { return ControlOf(Child) && ControlOf(Child)->DragTracker.IsActive(); }

void ShiftDragStart(CView& Child, Point By) {
  if (CControl* Control = ControlOf(Child)) Control->DragTracker.ShiftStart(By);
}

Point DragPress(const CView& Child) {
  const CControl* Control = ControlOf(Child);
  return Control ? Control->DragTracker.GetPress() : Point{};
}

// Every move of a child lays its parent out, so the drag is followed from here.
void CDragSortLayout::Layout(CView& Container) {
  FillSlots(Container);
  CView* Dragged = DraggedChild;
  // DraggedChild stays set between the release and Drop, so the tracker is asked whether the drag
  // still runs.
  if (!Dragged || Dragged->GetParent() != &Container || !IsBeingDragged(*Dragged)) return;
  const Point Travel = Dragged->GetPosition() - HomeSlot;
  // The direction is fixed before the loop, so the child cannot swap back and forth. FillSlots
  // renews HomeSlot after each pass, and the next comparison depends on it.
  const bool Forwards = (Along == Axis::Vertical ? Travel.Y : Travel.X) > 0;
  while (PassNeighbour(*Dragged, Forwards)) FillSlots(Container);
}

void CDragSortLayout::PutInSlot(CView& Child, Point Slot, const Rect& Range) {
  if (CControl* Control = ControlOf(Child)) {
    // The slot may lie beyond the range; the larger of the two ends keeps it within reach of the
    // drag.
    Control->DragTracker.LimitX = {Range.Left, std::max(Range.Right, Slot.X)};
    Control->DragTracker.LimitY = {Range.Top, std::max(Range.Bottom, Slot.Y)};
  }
  if (!IsBeingDragged(Child)) return Child.SetPosition(Slot);
  DraggedChild = &Child;
  HomeSlot = Slot;
}

// The child must have gone half its own length, and its leading edge past the neighbour's middle.
bool CDragSortLayout::PassNeighbour(CView& Child, bool Forwards) {
  CView* Neighbour = &Child;
  do {
    Neighbour = Forwards ? Neighbour->GetNextInOrder() : Neighbour->GetPrevInOrder();
  } while (Neighbour && !Neighbour->GetVisible());
  if (!Neighbour) return false;

  const Rect Home = Rect::FromSize(HomeSlot.X, HomeSlot.Y, Child.GetWidth(), Child.GetHeight());
  const Span Slot = SpanOf(Home, Along), Own = SpanOf(Child, Along), Other = SpanOf(*Neighbour, Along);
  // Forwards, from a slot of 0 to 100 past a neighbour at 110 to 210, the child passes on reaching
  // 60: its end is then at the middle, 160. The test of Other.Start rules out a neighbour that is
  // next in order but not further along the axis.
  const bool Passed = Forwards ? Other.Start > Slot.Start && Own.Start >= Slot.Middle() && Own.End >= Other.Middle()
                               : Other.Start < Slot.Start && Own.Middle() <= Slot.Start && Own.Start < Other.Middle();
  if (Passed) Forwards ? Child.MoveInOrderAfter(*Neighbour) : Neighbour->MoveInOrderAfter(Child);
  return Passed;
}

CView* CDragSortLayout::Drop(CView& Container) {
  Container.Relink();
  Vector<CView*> Order;
  for (CView& Child : Container.Children()) {
    // If memory runs out, the children gathered so far are still handed on.
    if (!Order.Append(&Child)) break;
  }
  CApplication::Instance().GetFocusList().Reorder(Order.Span());
  return DraggedChild.Take();
}
