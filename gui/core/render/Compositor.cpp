#include "gui/core/render/Compositor.h"

#include "gui/core/render/Display.h"
#include "gui/core/render/ViewRenderer.h"

CCompositor& CCompositor::Instance() {
  static CCompositor Compositor;
  return Compositor;
}

bool CCompositor::Attach(CView& Root) {
  ScreenBitmap = Bitmap::Create(Root.GetWidth(), Root.GetHeight());
  if (!ScreenBitmap) return false;
  RootView = &Root;
  RequestRepaintPass();
  InvalidateRect(GetRootRect());
  return true;
}

void CCompositor::Detach() { *this = {}; }

void CCompositor::Update() {
  if (!RootView) return;
  CView::FinishAllLayouts();
  if (std::exchange(RedrawPending, false)) ViewRenderer::CollectChanges(*RootView, GetRootRect());
  // A blur spreads every change over the screen, and so do its coming and its going, even when the view that asks for
  // it lies off the screen.
  const bool Blurred = ViewRenderer::ShowsBlur(*RootView);
  if (std::exchange(WasBlurred, Blurred) || (Blurred && !Dirty.Empty())) InvalidateRect(GetRootRect());
  if (!Dirty.Empty()) CompositeDirtyRegion();
}

void CCompositor::CompositeDirtyRegion() {
  const DirtyRegion Due = std::exchange(Dirty, {});  // a widget that draws may dirty the next frame
  for (const Rect& Area : Due.Rects()) ViewRenderer::CompositeScreen(*RootView, ScreenBitmap, Area);
  CDisplay::Instance().BltRects(Due.Rects(), ScreenBitmap);
}
