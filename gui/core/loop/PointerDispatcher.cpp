#include "gui/core/loop/PointerDispatcher.h"

namespace {

// How far from the press, on each axis, a release still clicks.
constexpr INT32 CLICK_SLACK = 20;
// How soon after a release, and how near the press before it, a press makes a double click.
constexpr UINT64 DOUBLE_CLICK_MS = 500;
constexpr INT32 DOUBLE_CLICK_SLACK = 8;

bool IsNear(Point From, Point To, INT32 Slack) {
  return Rect::FromSize(From.X, From.Y, 1, 1).Grown(Slack).Contains(To.X, To.Y);
}

PointerEvent EventFor(const CView* Origin, Point Where, CView* Target) {
  const Point Local = Origin ? Where - Origin->GetAbsPosition() : Where;
  return {Local.X, Local.Y, Target};
}

}  // namespace

void CPointerDispatcher::OnPointerMove(Point Where) {
  ClickStart.reset();
  if (!IsNear(LastPress.Where, Where, DOUBLE_CLICK_SLACK)) LastPress.Clicked = false;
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

void CPointerDispatcher::OnLeftDown(Point Where, UINT64 At) {
  if (IsStraySecondPress(Where, At)) {
    LastPress.At = At;  // a third press is as stray as the second
    LastPress.Clicked = false;
    ClickStart = Where;
    return;
  }
  CView* Under = HitTest(Where);
  LastPress = {Under, Root ? Root->GetLastChild() : nullptr, Where, At};
  if (!Under) return;
  PressedView = Under;
  PressedBySecondary = false;
  ClickStart = Where;
  Under->OnPointerDown(EventFor(Under, Where, Under));
}

// The first press of a double click may bring up another page, mode, dialog or drop-down, or close the dialog it
// pressed: then another view stands in front, or there, or the focus has gone elsewhere. The second was meant for what
// the first pressed, and none of what is there now takes it. What the first pressed may take it, even where it has
// moved since, as a point dragged a little does.
bool CPointerDispatcher::IsStraySecondPress(Point Where, UINT64 At) const {
  if (!LastPress.Clicked || At - LastPress.At >= DOUBLE_CLICK_MS || !IsNear(LastPress.Where, Where, DOUBLE_CLICK_SLACK))
    return false;
  const CView* Pressed = LastPress.View.Get();
  if (Root && LastPress.Front.Get() != Root->GetLastChild()) return true;
  if (Pressed && HitTest(Where) == Pressed) return false;
  if (Pressed != HitTest(LastPress.Where)) return true;
  const CView* Focus = FocusList.GetFocus();
  return Pressed && Focus && !Pressed->Encloses(Focus) && !Focus->Encloses(Pressed);
}

void CPointerDispatcher::OnLeftUp(Point Where) {
  LastPress.Clicked = ClickStart && IsNear(*ClickStart, Where, DOUBLE_CLICK_SLACK);
  Release(Where);
}

// Each step may destroy the views of the later ones.
void CPointerDispatcher::Release(Point Where) {
  const std::optional<Point> Start = std::exchange(ClickStart, std::nullopt);
  const Weak<CView> Pressed = PressedView.Take();
  if (!Pressed) return;
  const Weak<CView> Under = HitTest(Where);
  const UINT64 Clears = FocusList.GetClearCount();

  CView* Focus = FocusList.GetFocus();
  const bool FocusElsewhere = Focus && Focus != Pressed;
  if (FocusElsewhere) Focus->OnClickOutside(EventFor(Under, Where, Under));
  if (Pressed) Pressed->OnPointerUp(EventFor(Pressed, Where, Under));

  if (!Start || !IsNear(*Start, Where, CLICK_SLACK)) return;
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
  Release({});
}
