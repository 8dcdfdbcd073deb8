// The base of layouts whose children the user rearranges: a child dragged past a neighbour's middle takes its place.
#pragma once

#include "gui/core/tracking/Trackers.h"

// These do nothing, or answer false, for a view that is not a control's.
void SetDraggable(CView& Child, bool Draggable);
bool IsBeingDragged(const CView& Child);
void ShiftDragStart(CView& Child, Point By);  // see CDragTracker::ShiftStart
Point DragPress(const CView& Child);          // see CDragTracker::GetPress

class CDragSortLayout : public CLayout {
 public:
  void Layout(CView& Container) final;
  void ChildAdded(CView& /*Container*/, CView& Child) final { SetDraggable(Child, true); }
  void ChildRemoved(CView& /*Container*/, CView& Child) final { SetDraggable(Child, false); }

  // After the release: the child snaps into its slot, and the keys follow the new order. Answers the child, if any.
  CView* Drop(CView& Container);

  Axis Along = Axis::Horizontal;  // in which neighbours change places

 protected:
  // Calls PutInSlot for each visible child, in order.
  virtual void FillSlots(CView& Container) = 0;
  // Range is where a drag may take the child's corner, with both ends included.
  void PutInSlot(CView& Child, Point Slot, const Rect& Range);

 private:
  bool PassNeighbour(CView& Child, bool Forwards);

  Weak<CView> DraggedChild;
  Point HomeSlot;  // of the dragged child
};
