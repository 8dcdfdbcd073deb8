// The two passes over the view tree. The first finds out what has changed. The second composites an area, and has a
// view paint its surface only when some of it is needed: what is covered, clipped away or plainly filled has none.
#pragma once

#include "gui/core/view/View.h"
#include "platform/canvas/Canvas.h"

class ViewRenderer {
 public:
  // Dirties the areas of changed views, and takes the surfaces of those that are off the screen.
  static void CollectChanges(CView& View, const Rect& Screen);

  static void CompositeScreen(CView& Root, Bitmap& Screen, const Rect& Area);

  static bool ShowsBlur(const CView& View);
  // Set once any view has asked for a blur; until then nobody need look for one.
  static inline bool BlurInUse = false;

 private:
  // CacheOwner is the view whose flattened picture Destination is; null for the screen.
  ViewRenderer(Bitmap& Destination, const Rect& Shown, const CView* CacheOwner)
      : Frame(Destination), Target(Destination), Bounds(Shown), Top(CacheOwner) {}

  static void CollectChanges(CView& View, const Rect& Screen, bool Turned);
  static bool IsOffScreen(const Rect& Area, const Rect& Screen);
  static bool NeedsSurface(const CView& View);
  static bool IsOpaque(const CView& View);
  static bool PaintSurface(CView& View);
  static bool BuildCache(CView& View);
  const CView* FindCover(CView& View, const Rect& Area) const;

  void Composite(CView& View, Rect Area);
  void CompositeUnflattened(CView& View, const Rect& Area);
  void DrawContent(CView& View);
  Rect InFrame(const Rect& OnScreen) const { return OnScreen.Moved(-Bounds.Left, -Bounds.Top); }

  Bitmap& Frame;
  Canvas Target;
  Rect Bounds;  // what Frame shows, on the screen
  const CView* Top;
  const CView* Cover = nullptr;  // until this view is reached, all that would be drawn is hidden by it
  bool Turned = false;           // below a turned view, where the frame's bounds say nothing of what lands in it
};
