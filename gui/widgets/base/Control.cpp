#include "gui/widgets/base/Control.h"

#include "platform/canvas/Canvas.h"

namespace {

// The shadow's blur ends this far inside the view.
constexpr INT32 SHADOW_MARGIN = 2;
constexpr float HALF_PIXEL = 0.5F;

}  // namespace

bool CControl::Build() {
  DragTracker.Target = ResizeTracker.Target = KineticScroller.Drag.Target = View;
  View->SetHasContent(true);
  ContentView = CView::Create(View);
  if (!ContentView) return false;
  ContentView->SetClipChildren(true);
  ContentView->SetPosition({InsetX, InsetY});
  return true;
}

bool CControl::HasDrawing() const { return View->GetDrawShadow() || View->GetDrawFrame() || View->GetDrawFill(); }

// The fill comes last, over the inner half of the frame.
void CControl::Draw(Canvas& Target) {
  const RectF Box = Rect{0, 0, View->GetWidth(), View->GetHeight()}.Grown(-BoxStyle.ShadowSize);
  const float Radius = BoxStyle.CornerRadius;
  if (View->GetDrawShadow()) {
    const Paint Haze{
        .Color = BoxStyle.ShadowColor, .BlurRadius = BoxStyle.ShadowSize - SHADOW_MARGIN, .Blur = BlurStyle::Outer};
    Target.FillRect(Box, Haze, Radius);
  }
  if (BoxStyle.ShadowSize == 0) {
    // There is no room outside the box, so the frame lies wholly on it.
    const RectF Edge{Box.Left + HALF_PIXEL, Box.Top + HALF_PIXEL, Box.Right - HALF_PIXEL, Box.Bottom - HALF_PIXEL};
    if (View->GetDrawFill()) Target.FillRect(Box, {.Color = BoxStyle.FillColor}, Radius);
    if (View->GetDrawFrame()) Target.StrokeRect(Edge, {.Color = BoxStyle.FrameColor, .StrokeWidth = 1}, Radius);
    return;
  }
  if (View->GetDrawFrame()) Target.StrokeRect(Box, {.Color = BoxStyle.FrameColor, .StrokeWidth = 1}, Radius);
  if (View->GetDrawFill()) Target.FillRect(Box, {.Color = BoxStyle.FillColor}, Radius);
}

void CControl::OnPointerDown(const PointerEvent& Event) {
  if (Draggable) {
    View->BringToFront();
    DragTracker.Start();
  } else if (Resizable) {
    ResizeTracker.Start();
  } else if (KineticScroll) {
    KineticScroller.Start();
  } else {
    CWidget::OnPointerDown(Event);
  }
}

// The container of a dragged control must learn that it was dropped.
void CControl::OnPointerUp(const PointerEvent& Event) {
  if (Draggable) {
    DragTracker.Stop();
    CWidget::OnPointerUp(Event);
  } else if (Resizable) {
    ResizeTracker.Stop();
  } else if (KineticScroll) {
    KineticScroller.Stop();
  } else {
    CWidget::OnPointerUp(Event);
  }
}
