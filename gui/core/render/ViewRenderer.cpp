#include "gui/core/render/ViewRenderer.h"

#include "gui/core/render/BoxBlur.h"
#include "gui/core/view/Widget.h"
#include "platform/base/Scope.h"

// Touching an edge counts as being on the screen.
bool ViewRenderer::IsOffScreen(const Rect& Area, const Rect& Screen) {
  return Area.Right < 0 || Area.Bottom < 0 || Area.Left > Screen.Right || Area.Top > Screen.Bottom;
}

void ViewRenderer::CollectChanges(CView& View, const Rect& Screen) { CollectChanges(View, Screen, false); }

// Below a turned view nothing counts as off the screen, since its turn carries its subtree.
void ViewRenderer::CollectChanges(CView& View, const Rect& Screen, bool Turned) {
  if (!View.Visible || (!Turned && IsOffScreen(View.ReachOnScreen(), Screen))) return View.ReleaseSurfaces();
  if (!Turned && IsOffScreen(View.Spread(View.GetRect()), Screen)) {
    View.Surface = {};
    View.Cache = {};
  } else if (std::exchange(View.Changed, false)) {
    View.CacheValid = false;
    const bool Drawn = NeedsSurface(View) || (View.HasContent && View.BackgroundColor != 0);
    if (std::exchange(View.WasDrawn, Drawn) || Drawn) View.InvalidateArea(View.Spread(View.GetRect()));
    if (!NeedsSurface(View)) View.Surface = {};
  }
  if (Turned || View.Rotation != 0) {
    for (CView& Child : View.Children()) CollectChanges(Child, Screen, true);
    return;
  }
  // Only the children near the screen have changes to show, and only those near where surfaces were taken can give
  // one up. They are counted first: after a move their surfaces may lie anywhere. After a jump along a long column the
  // rows in between have neither, so they are not visited.
  View.CountChildren();
  const Rect Shown = View.FromCorner(Screen);
  View.ForEachChildNearEither(Shown, View.SurfacesNear, [&](CView& Child) { CollectChanges(Child, Screen, false); });
  View.SurfacesNear = Shown;
}

bool ViewRenderer::ShowsBlur(const CView& View) {
  if (!BlurInUse || !View.Visible) return false;
  for (const CView& Child : View.Children()) {
    if (ShowsBlur(Child)) return true;
  }
  return View.BlurBehind;
}

bool ViewRenderer::NeedsSurface(const CView& View) {
  if (!View.HasContent) return false;
  return (View.ShowImage && View.Image) || (View.Owner && View.Owner->HasDrawing()) || View.KeepContents ||
         View.OpaqueSurface || View.ColorMatrix;
}

bool ViewRenderer::IsOpaque(const CView& View) {
  if (!View.HasContent || View.ColorMatrix) return false;
  return View.OpaqueSurface || AlphaOf(View.BackgroundColor) == ALPHA_OPAQUE ||
         (View.ShowImage && View.Image && View.Image->IsOpaque() && View.Scale >= 1);
}

// False without memory; the next composite tries again.
bool ViewRenderer::PaintSurface(CView& View) {
  if (View.Surface && View.SurfaceValid) return true;
  if (!View.Surface) View.Surface = Bitmap::Create(View.Width, View.Height);
  if (!View.Surface) return false;
  View.SurfaceValid = true;

  Canvas Painter{View.Surface};
  if (View.KeepContents) {
    Painter.Fill(View.BackgroundColor);
  } else {
    View.Surface.Erase(View.BackgroundColor);
  }
  if (View.Scale != 1) Painter.Scale(View.Scale, View.Scale);
  if (View.ShowImage && View.Image) Painter.DrawBitmap(*View.Image, View.Image->Bounds(), View.Surface.Bounds());
  if (View.Owner && View.Owner->HasDrawing()) View.Owner->Draw(Painter);
  View.Surface.SetOpaque(IsOpaque(View));
  return true;
}

bool ViewRenderer::BuildCache(CView& View) {
  if (View.Cache && View.CacheValid) return true;
  View.Cache = Bitmap::Create(View.Width, View.Height);
  if (!View.Cache) return false;
  View.CacheValid = true;
  ViewRenderer{View.Cache, View.GetRect(), &View}.CompositeUnflattened(View, View.GetRect());
  View.Cache.SetOpaque(IsOpaque(View));
  return true;
}

// The topmost view that fills the whole area with opaque pixels. It lies within the reach of each view above it.
const CView* ViewRenderer::FindCover(CView& View, const Rect& Area) const {
  if (!View.Visible || View.Alpha != ALPHA_OPAQUE || View.Rotation != 0) return nullptr;
  const Rect Own = View.GetRect();
  const bool Spans = Own.Contains(Area);
  if (!Own.Intersects(Bounds) || (View.ClipChildren && !Spans) || !View.ReachOnScreen().Contains(Area)) return nullptr;
  const CView* Found = View.CacheEnabled ? nullptr : View.FindChildNear(View.FromCorner(Area), [&](CView& Child) {
    return FindCover(Child, Area);
  });
  return Found ? Found : Spans && IsOpaque(View) ? &View : nullptr;
}

void ViewRenderer::CompositeScreen(CView& Root, Bitmap& Screen, const Rect& Area) {
  ViewRenderer Renderer{Screen, Screen.Bounds(), nullptr};
  Renderer.Target.ClipRect(Area);
  Renderer.Cover = Renderer.FindCover(Root, Area);
  if (!Renderer.Cover) Renderer.Target.Fill(OPAQUE_BLACK);
  Renderer.Composite(Root, Area);
}

// Area is the part of the screen that is wanted, less what the ancestors clip away.
void ViewRenderer::Composite(CView& View, Rect Area) {
  if (!View.Visible) return;
  if (View.BlurBehind && !Cover && !Top) BoxBlur(Frame);
  const Rect Own = View.GetRect();
  if (View.ClipChildren) Area = Area.Intersection(Own);
  if (Area.Empty() || View.Alpha == 0 || (Cover && !View.Encloses(Cover))) return;
  if (!Turned && !View.ReachOnScreen().Intersects(Area)) return;
  if (Cover == &View) Cover = nullptr;
  View.HoldsSurfaces = true;
  const ScopedValue KeepTurn{Turned, Turned || View.Rotation != 0};

  const auto Saved = Target.Save();
  const Rect Place = InFrame(Own);
  if (View.ClipChildren) Target.ClipRect(Place);
  if (View.Rotation != 0) {
    Target.Rotate(View.Rotation,
                  {static_cast<float>(Place.Left + View.Pivot.X), static_cast<float>(Place.Top + View.Pivot.Y)});
    Area = CView::EVERYWHERE;
  }
  if (View.CacheEnabled && BuildCache(View)) {
    Target.DrawBitmap(View.Cache, Place.Left, Place.Top, {.Alpha = View.AlphaBelow(Top)});
  } else {
    CompositeUnflattened(View, Area);
  }
}

// A child that this composites may take a surface.
void ViewRenderer::CompositeUnflattened(CView& View, const Rect& Area) {
  if (!Cover && View.HasContent && View.GetRect().Intersects(Area)) DrawContent(View);
  const Rect Wanted = View.FromCorner(Area);
  View.ForEachChildNear(Wanted, [&](CView& Child) { Composite(Child, Area); });
  View.SurfacesNear = View.SurfacesNear.Union(Wanted);
}

// A view that gets no surface still shows its background.
void ViewRenderer::DrawContent(CView& View) {
  const Rect Place = InFrame(View.GetRect());
  const UINT8 Alpha = View.AlphaBelow(Top);
  if (NeedsSurface(View) && PaintSurface(View)) {
    Target.DrawBitmap(View.Surface, Place.Left, Place.Top, {.Alpha = Alpha, .ColorMatrix = View.ColorMatrix});
  } else if (const Argb Color = View.BackgroundColor; AlphaOf(Color) != 0) {
    Target.FillRect(Place, {.Color = WithAlpha(Color, AlphaOf(Color) * Alpha / ALPHA_OPAQUE)});
  }
}
