#include "gui/widgets/scrolling/ScrollBar.h"

#include "gui/core/loop/Application.h"

namespace {

constexpr INT32 THUMB_FROM_RIGHT = 10, THUMB_WIDTH = 3, MIN_THUMB_LENGTH = 10;
constexpr Argb THUMB_COLOR = 0xFFFFFFFF;

}  // namespace

bool CScrollBar::Build() {
  View->SetClipChildren(true);
  View->SetHitTestable(true);
  Thumb = CView::Create(View);
  if (!Thumb) return false;
  Thumb->SetVisible(false);
  SetThumbColor(THUMB_COLOR);
  return true;
}

bool CScrollBar::SetContent(CView& Content) {
  Scroller.Drag.Target = &Content;
  Thumb->BringToFront();
  UpdateBounds();
  return Content.Subscribe(ContentResized, VIEW_EVENT_WIDTH | VIEW_EVENT_HEIGHT) &&
         Content.Subscribe(ContentMoved, VIEW_EVENT_Y);
}

void CScrollBar::UpdateBounds() {
  CDragTracker& Drag = Scroller.Drag;
  if (!Drag.Target) return;
  Drag.LimitX = {View->GetWidth() - Drag.Target->GetWidth(), 0};
  Drag.LimitY = {View->GetHeight() - Drag.Target->GetHeight(), 0};
  Drag.Place(Drag.Target->GetPosition());
  PlaceThumb();
}

// The lane is as wide on the thumb's left as on its right.
INT32 CScrollBar::GetWidthBesideThumb() const {
  const INT32 Width = View->GetWidth();
  return Thumb->GetVisible() ? Width - THUMB_FROM_RIGHT - (THUMB_FROM_RIGHT - THUMB_WIDTH) : Width;
}

void CScrollBar::PlaceThumb() {
  const CView* Content = Scroller.Drag.Target;
  const INT32 Shown = View->GetHeight(), Whole = Content ? Content->GetHeight() : 0;
  Thumb->SetVisible(Scroller.Drag.Mode == TrackAxes::YOnly && Shown > 0 && Shown < Whole);
  if (!Thumb->GetVisible()) return;

  const INT32 Length = std::max<INT32>(Shown - INT64{Whole - Shown} * Shown / Whole, MIN_THUMB_LENGTH);
  Thumb->SetSize(THUMB_WIDTH, Length);
  Thumb->SetPosition({View->GetWidth() - THUMB_FROM_RIGHT, Rescale(-Content->GetY(), Whole - Shown, Shown - Length)});
}

// The event's own position counts from the row that was pressed.
void CScrollBar::OnPointerDown(const PointerEvent& /*Event*/) {
  const Point Pointer = CApplication::Instance().GetPointer();
  const bool OnThumb = Thumb->GetVisible() && Thumb->GetRect().Grown(1).Contains(Pointer.X, Pointer.Y);
  Scroller.Drag.ThumbTravel = OnThumb ? View->GetHeight() - Thumb->GetHeight() : 0;
  Scroller.Start();
}

// A thumb stays where it is let go: the glide would follow the pointer, against the content.
void CScrollBar::OnPointerUp(const PointerEvent& Event) {
  Scroller.Stop();
  if (Scroller.Drag.ThumbTravel > 0) Scroller.StopGlide();
  CWidget::OnPointerUp(Event);
}

void CScrollBar::OnNotify(WIDGET_NOTIFY Code) {
  switch (Code) {
    case WIDGET_NOTIFY_COLLAPSE:
    case WIDGET_NOTIFY_EXPAND:
    case WIDGET_NOTIFY_POINTER_ENTER:
    case WIDGET_NOTIFY_POINTER_LEAVE:
    case WIDGET_NOTIFY_POPUP_CLOSED: return;
    default: return View->NotifyOwnerAncestor(Code);
  }
}
