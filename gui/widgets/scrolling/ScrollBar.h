// A viewport: clips one content view, lets the pointer drag and fling it, and shows a thumb when it is a vertical one.
#pragma once

#include "gui/core/time/EventHandler.h"
#include "gui/core/tracking/KineticScroller.h"
#include "gui/core/view/Widget.h"

class CScrollBar final : public CWidget {
 public:
  // Only YOnly has a thumb.
  explicit CScrollBar(TrackAxes Axes) : Scroller(Axes) {}

  // Content is a child of this widget's view. False without memory.
  [[nodiscard]] bool SetContent(CView& Content);
  void SetThumbColor(Argb Color) { Thumb->SetBackgroundColor(Color); }

  // For an owner that moves the content itself.
  void StopGlide() { Scroller.StopGlide(); }
  // Takes the range from the two sizes, and brings the content back into it.
  void UpdateBounds();
  // How wide what lies in the content may be without reaching the thumb's lane; all the width while there is no thumb.
  INT32 GetWidthBesideThumb() const;

  void OnPointerDown(const PointerEvent& Event) override;
  void OnPointerUp(const PointerEvent& Event) override;
  void OnWidthChanged() override { UpdateBounds(); }
  void OnHeightChanged() override { UpdateBounds(); }
  void OnNotify(WIDGET_NOTIFY Code) override;

 protected:
  bool Build() override;

 private:
  void PlaceThumb();

  CKineticScroller Scroller;
  CView* Thumb = nullptr;  // a view of its own, so that the viewport needs no surface
  CEventHandler ContentResized{[this] { UpdateBounds(); }};
  CEventHandler ContentMoved{[this] { PlaceThumb(); }};
};
