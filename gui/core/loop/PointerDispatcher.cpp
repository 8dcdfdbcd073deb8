#include "gui/core/loop/PointerDispatcher.h"

namespace {

// How far from the press, on each axis, a release still clicks.
constexpr INT32 CLICK_SLACK = 20;

PointerEvent EventFor(const CView* Origin, Point Where, CView* Target) {
  const Point Local = Origin ? Where - Origin->GetAbsPosition() : Where;
  return {Local.X, Local.Y, Target};
}

}  // namespace

void CPointerDispatcher::OnPointerMove(Point Where) {
  ClickStart.reset();
  const Weak<CView> Under = HitTest(Where);
  if (HoveredView != Under.Get()) {
    if (CView* Left = HoveredView.Take()) Left->OnPointerLeave(EventFor(Left, Where, Under));
  }

  if (PressedView) {
    PressedView->OnPointerDrag(EventFor(PressedView, Where, Under));
  } else if (Under) {
    HoveredView = Under;
    Under->OnPointerHover(EventFor(Under, Where, Under));
  }
}

void CPointerDispatcher::OnLeftDown(Point Where) {
  CView* Under = HitTest(Where);
  if (!Under) return;
  PressedView = Under;
  PressedBySecondary = false;
  ClickStart = Where;
  Under->OnPointerDown(EventFor(Under, Where, Under));
}

// Each step may destroy the views of the later ones.
void CPointerDispatcher::OnLeftUp(Point Where) {
  const std::optional<Point> Start = std::exchange(ClickStart, std::nullopt);
  const Weak<CView> Pressed = PressedView.Take();
  if (!Pressed) return;
  const Weak<CView> Under = HitTest(Where);
  const UINT64 Clears = FocusList.GetClearCount();

  CView* Focus = FocusList.GetFocus();
  const bool FocusElsewhere = Focus && Focus != Pressed;
  if (FocusElsewhere) Focus->OnClickOutside(EventFor(Under, Where, Under));
  if (Pressed) Pressed->OnPointerUp(EventFor(Pressed, Where, Under));

  if (!Start || !Rect::FromSize(Start->X, Start->Y, 1, 1).Grown(CLICK_SLACK).Contains(Where.X, Where.Y)) return;
  if (FocusElsewhere) FocusList.SetFocus(Pressed);
  // The view that lost the focus may have put a box over the page, as a field that commits on being left may do. The
  // click then goes on only if its view has the focus all the same: else it would act behind the box.
  if (FocusList.GetClearCount() != Clears && FocusList.GetFocus() != Pressed.Get()) return;
  if (Pressed) Pressed->OnClick(EventFor(Pressed, Where, Under));
}

// No view acts on the secondary button, but moves are drags while it is held.
void CPointerDispatcher::OnRightDown(Point Where) {
  if (PressedView) return;  // the primary press still has its release to come
  PressedView = HitTest(Where);
  PressedBySecondary = true;
}

void CPointerDispatcher::OnRightUp() {
  if (PressedBySecondary) PressedView = nullptr;
}

void CPointerDispatcher::OnMiddleDown(Point Where) {
  if (CView* Under = HitTest(Where)) Under->OnMiddleDown(EventFor(Under, Where, Under));
}

void CPointerDispatcher::CancelPress() {
  ClickStart.reset();
  OnLeftUp({});
}
