// The properties that decide how a view looks, and the area of the screen that a change of each touches.
#include "gui/core/render/Compositor.h"
#include "gui/core/render/ViewRenderer.h"
#include "gui/core/view/View.h"
#include "gui/image/ImageCache.h"

// A property that is applied while compositing: the surface stays as it is.
template <class T>
void CView::SetComposited(T& Property, T Value) {
  if (Property == Value) return;
  RecompositeArea();
  Property = Value;
  ForgetReach();
  RecompositeArea();
}

// A property that is painted into the surface.
template <class T>
void CView::SetPainted(T& Property, T Value, bool GivesContent) {
  if (Property == Value && (HasContent || !GivesContent)) return;
  Property = Value;
  HasContent |= GivesContent;
  Invalidate();
}

void CView::SetVisible(bool Value) {
  if (Visible == Value) return;
  SetComposited(Visible, Value);
  NotifyListeners(VIEW_EVENT_REPAINT);
  CCompositor::Instance().RequestRepaintPass();
  Arrange();
  if (!Parent) return;
  if (Parent->Layout) Parent->ArrangeAndFit();
  Parent->NotifyListeners(VIEW_EVENT_RELAID_OUT);
}

bool CView::IsShown() const {
  const CView* Top = this;
  for (; Top->Parent; Top = Top->Parent) {
    if (!Top->Visible) return false;
  }
  return Top->Visible && Top == CCompositor::Instance().GetRootView();
}

void CView::SetAlpha(UINT8 Value) { SetComposited(Alpha, Value); }
void CView::SetRotation(INT32 Degrees) { SetComposited(Rotation, Degrees); }
void CView::SetPivotX(INT32 Value) { SetComposited(Pivot.X, Value); }
void CView::SetPivotY(INT32 Value) { SetComposited(Pivot.Y, Value); }
void CView::SetClipChildren(bool Value) { SetComposited(ClipChildren, Value); }
void CView::SetShadowRadius(INT32 Value) { SetComposited(ShadowRadius, Value); }

void CView::SetColorMatrix(const ColorMatrixValues* Value) {
  ColorMatrix = Value;
  CacheValid = false;
  RecompositeArea();
}

void CView::SetCacheEnabled(bool Value) {
  Cache = {};
  SetComposited(CacheEnabled, Value);
}

void CView::SetBlurBehind(bool Value) {
  ViewRenderer::BlurInUse |= Value;
  SetComposited(BlurBehind, Value);
}

void CView::SetColor(Argb Value) { SetPainted(Color, Value, true); }
void CView::SetBackgroundColor(Argb Value) { SetPainted(BackgroundColor, Value, true); }
void CView::SetDrawShadow(bool Value) { SetPainted(DrawShadow, Value, Value); }
void CView::SetDrawFrame(bool Value) { SetPainted(DrawFrame, Value, Value); }
void CView::SetDrawFill(bool Value) { SetPainted(DrawFill, Value, Value); }
void CView::SetShowImage(bool Value) { SetPainted(ShowImage, Value, Value); }
void CView::SetHasContent(bool Value) { SetPainted(HasContent, Value, false); }
void CView::SetOpaqueSurface(bool Value) { SetPainted(OpaqueSurface, Value, false); }
void CView::SetScale(float Value) { SetPainted(Scale, Value, false); }
void CView::SetImage(const Bitmap* Value) { SetPainted(Image, Value, false); }

void CView::SetImageById(const EFI_GUID& PackageGuid, UINT16 ImageId) {
  SetImage(ImageCache::Instance().GetById(PackageGuid, ImageId));
}

void CView::SetImageFromFile(const CHAR8* Path) { SetImage(ImageCache::Instance().GetByPath(Path)); }

// The cache may answer the same bitmap with new contents.
void CView::SetImageFromPixels(const void* Pixels, UINTN Size, const EFI_GUID& Key) {
  Image = ImageCache::Instance().SetPixels(Pixels, Size, Width, Height, Key);
  Invalidate();
}

void CView::ShowPicture(const Picture& Shown) {
  SetImage(Shown.Load());
  SetShowImage(true);
}

Bitmap* CView::EnsureSurface() {
  HasContent = true;
  if (!Surface) Surface = Bitmap::Create(Width, Height);
  Invalidate();
  return Surface ? &Surface : nullptr;
}

void CView::Invalidate() {
  Changed = true;
  SurfaceValid = false;
  NotifyListeners(VIEW_EVENT_REPAINT);
  CCompositor::Instance().RequestRepaintPass();
}

// Anchored views can be anywhere in the tree.
void CView::RecompositeArea() {
  InvalidateArea(SubtreeArea());
  CCompositor& Compositor = CCompositor::Instance();
  if (AnchorsOthers) Compositor.InvalidateRect(Compositor.GetRootRect());
}

// The product of the alphas from this view up to Top, which is left out.
UINT8 CView::AlphaBelow(const CView* Top) const {
  UINT32 Product = ALPHA_OPAQUE;
  for (const CView* Level = this; Level != Top; Level = Level->Parent) Product = Product * Level->Alpha / ALPHA_OPAQUE;
  return static_cast<UINT8>(Product);
}

// Widens an area of this view's subtree by what the view's shadow and rotation make of it.
Rect CView::Spread(Rect Area) const { return SpreadAbout(Area, GetAbsPosition() + Pivot); }

// The same, with the area and the centre of the turn counted from any one place.
Rect CView::SpreadAbout(Rect Area, Point Centre) const {
  if (Area.Empty()) return {};
  Area = Area.Grown(std::max(ShadowRadius, 0));
  if (Rotation == 0) return Area;
  const Transform Turn = Transform::Rotation(Rotation, {static_cast<float>(Centre.X), static_cast<float>(Centre.Y)});
  return Area.Union(Turn.MapBounds(Area.Grown(1)).RoundedOut());
}

// A view that is hidden, or clips to no area, shows none of its children. Those of a long list that fills its viewport
// can add nothing that would be seen, and are not visited; nor are those of a view whose children stacked when they
// were last counted, which has their reach. Others are not counted here: most have only a few children.
Rect CView::SubtreeArea() {
  Rect Area = GetRect();
  if (!Visible || (ClipChildren && Area.Empty())) return {};
  const bool FillsViewport = Parent && Parent->ClipChildren && Area.Contains(Parent->GetRect());
  if (ClipChildren || FillsViewport) return Spread(Area);
  if (StackedAlong && StacksChildren()) {
    const Point Corner = GetAbsPosition();
    return Spread(Area.Union(ChildrenReach.Moved(Corner.X, Corner.Y)));
  }
  for (CView& Child : Children()) Area = Area.Union(Child.SubtreeArea());
  return Spread(Area);
}

// Takes the area through the ancestors as compositing would, and drops their flattened pictures on the way.
void CView::InvalidateArea(Rect Area) {
  const CView* Top = this;
  for (CView* Ancestor = Parent; Ancestor; Top = Ancestor, Ancestor = Ancestor->Parent) {
    Ancestor->CacheValid = false;
    if (Area.Empty()) continue;
    Area = Ancestor->Visible ? Ancestor->Spread(Area) : Rect{};
    if (Ancestor->ClipChildren) Area = Area.Intersection(Ancestor->GetRect());
  }
  CCompositor& Compositor = CCompositor::Instance();
  if (Top == Compositor.GetRootView()) Compositor.InvalidateRect(Area);
}
