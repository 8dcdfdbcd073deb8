// Keeps the screen equal to the view tree by compositing and blitting only what has changed.
#pragma once

#include "gui/core/render/DirtyRegion.h"
#include "gui/core/view/View.h"

class CCompositor {
 public:
  static CCompositor& Instance();

  // The root has the screen's size. False without memory for the screen picture.
  [[nodiscard]] bool Attach(CView& Root);
  void Detach();

  // Runs the passes that are due. Does nothing when nothing has changed.
  void Update();

  // For the views; widgets use CView::Invalidate and CView::RecompositeArea.
  void RequestRepaintPass() { RedrawPending = true; }
  void InvalidateRect(const Rect& Area) { Dirty.Add(Area, GetRootRect()); }

  CView* GetRootView() const { return RootView; }
  Rect GetRootRect() const { return ScreenBitmap.Bounds(); }
  // What the last update put on the screen.
  const Bitmap& GetScreenBitmap() const { return ScreenBitmap; }

  Weak<CView> CursorView;
  Weak<CView> TooltipView;
  Weak<CView> DefaultKeyView;  // the shown page: it gets the keys while no view has the focus

 private:
  void CompositeDirtyRegion();

  Weak<CView> RootView;
  Bitmap ScreenBitmap;
  DirtyRegion Dirty;
  bool RedrawPending = false;
  bool WasBlurred = false;
};
