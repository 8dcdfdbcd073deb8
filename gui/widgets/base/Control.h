// The interactive widget: a box with shadow, frame and fill around an inner content view, which a press may drag,
// resize or fling.
#pragma once

#include "gui/core/tracking/KineticScroller.h"
#include "gui/core/view/Widget.h"

struct CONTROL_BOX_STYLE {
  Argb FillColor = 0x80FFFFFF;
  Argb FrameColor = 0xFF404040;
  Argb ShadowColor = OPAQUE_BLACK;
  INT32 CornerRadius = 5;
  INT32 ShadowSize = 10;  // the box is inset by this on every side
};

class CControl : public CWidget {
 public:
  CControl* AsControl() override { return this; }

  // The parts of the box that the view's DrawShadow, DrawFrame and DrawFill ask for.
  bool HasDrawing() const override;
  void Draw(Canvas& Target) override;

  void OnPointerDown(const PointerEvent& Event) override;
  void OnPointerUp(const PointerEvent& Event) override;
  // The content view takes the inner size.
  void OnWidthChanged() override { ContentView->SetWidth(GetInnerWidth()); }
  void OnHeightChanged() override { ContentView->SetHeight(GetInnerHeight()); }

  INT32 GetInnerWidth() const { return View->GetWidth() - 2 * InsetX; }
  INT32 GetInnerHeight() const { return View->GetHeight() - 2 * InsetY; }

  CView* ContentView = nullptr;  // clips its children
  INT32 InsetX = 30, InsetY = 30;
  CONTROL_BOX_STYLE BoxStyle;

  // A press starts the first of these that is set; with none it goes on to the parent.
  bool Draggable = false, Resizable = false, KineticScroll = false;
  CDragTracker DragTracker;
  CResizeTracker ResizeTracker;
  CKineticScroller KineticScroller;

 protected:
  CControl() = default;
  bool Build() override;
};
