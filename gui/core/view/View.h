// The node of the view tree: place, size, looks and children. Behaviour belongs to the widget that owns it.
//
// A parent holds its children, and a view holds its widget and its layout. When the last reference to a view goes, it
// and its subtree die at once for everybody else: Weak pointers clear, focus entries go, no more input arrives. Their
// memory lasts to the end of the loop's pass, so a handler may destroy its own page and still return through it.
#pragma once

#include <optional>

#include "engine/input/Actions.h"
#include "gui/core/base/Point.h"
#include "gui/core/base/Weak.h"
#include "gui/core/view/Events.h"
#include "gui/core/view/Layout.h"
#include "gui/core/view/Picture.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector.h"

class Canvas;
class CEventHandler;
class CWidget;

// Of a view in its parent, and of text in its label.
enum class Alignment : UINT8 { Start, Center, End, None };

class CView final : public PoolObject, public WeakTarget {
 public:
  // A new last child, which the parent holds. Null without memory or without a parent, so calls can be chained and
  // checked once. The parent's layout is not told.
  static CView* Create(CView* Parent);
  static Ref<CView> CreateDetached();

  void AddRef() { ++RefCount; }
  void Release();

  // Views are numbered as they are made. FreeDead frees the dead ones from that number on: a nested loop must leave
  // the older ones alone, since its callers may still be inside them.
  static UINT64 NextSerial();
  static void FreeDead(UINT64 FromSerial = 0);

  // ---- The tree. The last child is the topmost.

  class ChildRange;
  // for (CView& Child : View.Children())
  ChildRange Children() const;
  CView* GetParent() const { return Parent; }
  CView* GetFirstChild() const { return FirstChild; }
  CView* GetLastChild() const { return LastChild; }
  CView* GetNextSibling() const { return NextSibling; }
  CView* GetPrevSibling() const { return PrevSibling; }
  // True for this view and for all below it.
  bool Encloses(const CView* Other) const;

  void AppendChild(CView& Child);
  void OnChildAdded(CView& Child);
  void RemoveChild(CView& Child);
  void RemoveFromParent();
  void BringToFront();
  void SendToBack();

  // Layouts follow a second order, that in which the children were added. Restacking leaves it alone.
  CView* GetFirstInOrder() const { return Order.First(); }
  CView* GetLastInOrder() const { return Order.Last(); }
  CView* GetNextInOrder() const { return OrderNode.ItemAfter(); }
  CView* GetPrevInOrder() const { return OrderNode.ItemBefore(); }
  void MoveInOrderAfter(CView& Sibling);
  // Stacks the children in that order again, and lays them out. Children that were never restacked nor reordered are
  // in that order already, and are left as they are.
  void Relink();

  UINT64 GetId() const { return Id; }
  void SetId(UINT64 Value) { Id = Value; }
  CView* FindById(UINT64 Wanted);

  CWidget* GetOwner() const { return Owner; }
  // The nearest ancestor that has an owner, or null.
  CView* GetOwnerAncestor() const;
  // The owner, when it has exactly T's identity; else null. Defined with CWidget.
  template <class T>
  T* OwnerAs() const;

  // ---- Place and size. A setter tells the subscribers and the owner even when the value stays the same.

  INT32 GetX() const { return Position.X; }
  INT32 GetY() const { return Position.Y; }
  Point GetPosition() const { return Position; }
  INT32 GetWidth() const { return Width; }
  INT32 GetHeight() const { return Height; }
  void SetX(INT32 Value);
  void SetY(INT32 Value);
  void SetPosition(Point Value);
  void SetWidth(INT32 Value);
  void SetHeight(INT32 Value);
  void SetSize(INT32 NewWidth, INT32 NewHeight);

  // On the screen.
  Point GetAbsPosition() const;
  INT32 GetAbsX() const { return GetAbsPosition().X; }
  INT32 GetAbsY() const { return GetAbsPosition().Y; }
  Rect GetRect() const;
  bool IntersectsScreen() const;
  // The topmost HitTestable descendant under a point of the screen, else this view if it contains the point.
  CView* ViewAt(Point Where);

  // The position counts from the anchor: the parent, or the content anchor that the parent had when this view joined.
  void SetAnchor(CView* Value);
  void SetContentAnchor(CView* Value) { ContentAnchor = Value; }
  void SetUnanchored(bool Value) { Unanchored = Value; }

  void SetHAlign(Alignment Value);
  void SetVAlign(Alignment Value);
  INT32 GetAlignOffsetX() const { return AlignOffset.X; }
  INT32 GetAlignOffsetY() const { return AlignOffset.Y; }
  void SetAlignOffsetX(INT32 Value);
  void SetAlignOffsetY(INT32 Value);

  // The size follows the visible children, from their next change on.
  bool GetFitToChildren() const { return FitBoth; }
  bool GetFitWidth() const { return FitWidth; }
  bool GetFitHeight() const { return FitHeight; }
  void SetFitToChildren(bool Value) { FitBoth = Value; }
  void SetFitWidth(bool Value) { FitWidth = Value; }
  void SetFitHeight(bool Value) { FitHeight = Value; }
  void SetFitPadding(INT32 ExtraWidth) { FitPadding = ExtraWidth; }
  void FitToChildren();

  // After each change of size the view moves inside the nearest ancestor that clips.
  void SetKeepInside(bool Value) { KeepInside = Value; }
  void KeepInsideClip();

  // Makes this view's layout and runs it. Null without memory.
  template <class T, class... Arguments>
  T* MakeLayout(Arguments&&... Args) {
    T* Made = new T(std::forward<Arguments>(Args)...);
    SetLayout(PoolPtr<CLayout>{Made});
    return Made;
  }
  CLayout* GetLayout() const { return Layout.Get(); }
  void Relayout();
  // For long lists: however many children change, the layout runs once, before the next frame or on FinishLayout.
  void SetLayoutDeferred(bool Value) { LayoutDeferred = Value; }
  void FinishLayout();
  static void FinishAllLayouts();
  // Moving such a view does not lay its parent out again, and most layouts leave it where it is.
  bool GetNoParentRelayout() const { return NoParentRelayout; }
  void SetNoParentRelayout(bool Value) { NoParentRelayout = Value; }

  // ---- Looks. Each setter has the screen brought up to date, and costs nothing when the value stays the same.

  bool GetVisible() const { return Visible; }
  void SetVisible(bool Value);
  // Visible, and so are its ancestors up to the compositor's root.
  bool IsShown() const;
  UINT8 GetAlpha() const { return Alpha; }
  void SetAlpha(UINT8 Value);
  UINT8 GetEffectiveAlpha() const { return AlphaBelow(nullptr); }
  INT32 GetRotation() const { return Rotation; }
  void SetRotation(INT32 Degrees);
  void SetPivotX(INT32 Value);
  void SetPivotY(INT32 Value);
  bool GetClipChildren() const { return ClipChildren; }
  void SetClipChildren(bool Value);

  // For the owner to draw with; a new view takes its parent's.
  Argb GetColor() const { return Color; }
  void SetColor(Argb Value);
  Argb GetBackgroundColor() const { return BackgroundColor; }
  void SetBackgroundColor(Argb Value);
  // The parts of a control's box. A text label has only the shadow.
  bool GetDrawShadow() const { return DrawShadow; }
  bool GetDrawFrame() const { return DrawFrame; }
  bool GetDrawFill() const { return DrawFill; }
  void SetDrawShadow(bool Value);
  void SetDrawFrame(bool Value);
  void SetDrawFill(bool Value);

  // The image is stretched over the view while ShowImage is set. Null is no image.
  const Bitmap* GetImage() const { return Image; }
  void SetImage(const Bitmap* Value);
  void SetImageById(const EFI_GUID& PackageGuid, UINT16 ImageId);
  void SetImageFromFile(const CHAR8* Path);
  void SetImageFromPixels(const void* Pixels, UINTN Size, const EFI_GUID& Key);
  void SetShowImage(bool Value);
  // Both at once.
  void ShowPicture(const Picture& Shown);

  // Without it nothing of the view itself is drawn. Colours, box parts and ShowImage set it.
  void SetHasContent(bool Value);
  // A promise that the owner covers every pixel.
  void SetOpaqueSurface(bool Value);
  // The owner draws over what it drew before.
  void SetKeepContents(bool Value) { KeepContents = Value; }
  void SetScale(float Value);
  // Null for none. The values must outlive the view.
  void SetColorMatrix(const ColorMatrixValues* Value);
  // Widens the area that is composited again after a change.
  void SetShadowRadius(INT32 Value);
  // The subtree is composited from one flattened picture.
  void SetCacheEnabled(bool Value);
  // Whatever lies beneath this view is blurred, over the whole screen.
  void SetBlurBehind(bool Value);

  // The view's own content has changed: the owner will be asked to draw it again.
  void Invalidate();
  // Puts the view and its subtree on the screen again, from the surfaces they have.
  void RecompositeArea();
  // For an owner that writes pixels itself, with KeepContents. Null without memory.
  Bitmap* EnsureSurface();

  // ---- Focus

  bool GetFocusable() const { return Focusable; }
  void SetFocusable(bool Value) { Focusable = Value; }
  bool GetEnabled() const { return Enabled; }
  void SetEnabled(bool Value) { Enabled = Value; }
  // Neither the view nor any below it takes the focus while set, whatever they are registered as.
  bool GetFocusWithheld() const { return FocusWithheld; }
  void SetFocusWithheld(bool Value) { FocusWithheld = Value; }
  // The same for the view of a page that another one covers: its views keep their place in the focus list that the page
  // kept, for when it comes back.
  bool GetFocusCovered() const { return FocusCovered; }
  void SetFocusCovered(bool Value) { FocusCovered = Value; }
  // While this view has the focus, keys go to the view registered after it.
  bool GetKeyToNeighbour() const { return KeyToNeighbour; }
  void SetKeyToNeighbour(bool Value) { KeyToNeighbour = Value; }
  // A container's memory of the descendant that last had the focus.
  CView* GetTag() const { return Tag; }
  void SetTag(CView* Value);
  // The last view of the chain of tags; null without a tag.
  CView* GetInnermostTag() const;
  // The first visible, enabled, focusable widget in Start, its tag and its children, then in its siblings.
  static CView* FindNextFocusable(CView* Start);
  static CView* FindPrevFocusable(CView* Start);

  bool GetMarked() const { return Marked; }
  void SetLinkMarking(bool Value) { LinkMarking = Value; }
  // With LinkMarking, moves this view's mark to its innermost tag.
  void UpdateLinkedMark();

  // ---- Events. All go to the owner; down, up, outside, hover and leave go to the parent when there is none.

  bool GetHitTestable() const { return HitTestable; }
  void SetHitTestable(bool Value) { HitTestable = Value; }
  void OnPointerDown(const PointerEvent& Event);
  void OnPointerUp(const PointerEvent& Event);
  void OnClickOutside(const PointerEvent& Event);
  void OnPointerHover(const PointerEvent& Event);
  void OnPointerLeave(const PointerEvent& Event);
  void OnClick(const PointerEvent& Event);
  void OnMiddleDown(const PointerEvent& Event);
  void OnPointerDrag(const PointerEvent& Event);
  bool HandleKey(ORV_ACTION Action);
  void OnFocusGained();
  void OnFocusLost();
  void OnTimer();
  void Notify(WIDGET_NOTIFY Code);
  void NotifyOwnerAncestor(WIDGET_NOTIFY Code);
  void BroadcastNotify(WIDGET_NOTIFY Code);

  // Mask is made of VIEW_EVENT values and adds to what the handler has here. False without memory.
  [[nodiscard]] bool Subscribe(CEventHandler& Handler, UINT32 Mask);
  void Unsubscribe(CEventHandler& Handler);

 private:
  friend class CFocusList;
  friend class CWidget;
  friend class ViewRenderer;

  struct Subscriber {
    Weak<CEventHandler> Handler;
    UINT32 Mask;
  };

  CView();
  ~CView();
  void Die();
  void Link(CView& Child, CView* After);
  void Unlink(CView& Child);
  void Detach(CView& Child);
  void Restack(CView* After);

  bool Move(Point To);
  void Resize(INT32& Side, INT32 Value, VIEW_EVENT Event, void (CWidget::*Tell)());
  void Realign();
  void SetLayout(PoolPtr<CLayout> Value);
  void Arrange();
  void RunLayout();
  void ArrangeAndFit();
  void OnChildGeometryChanged(const CView& Child);
  static void ForgetAbsPositions();

  template <class T>
  void SetComposited(T& Property, T Value);
  template <class T>
  void SetPainted(T& Property, T Value, bool GivesContent);
  UINT8 AlphaBelow(const CView* Top) const;
  // Stands for an area that may be anywhere.
  static constexpr Rect EVERYWHERE = Rect{}.Grown(1 << 24);

  Rect Spread(Rect Area) const;
  Rect SpreadAbout(Rect Area, Point Centre) const;
  Rect SubtreeArea();
  void InvalidateArea(Rect Area);
  // Of this view and of those below it.
  void ReleaseSurfaces();

  // ---- What the views below cover, kept from pass to pass. A view counts its children's places and remembers them;
  // a change is told to the views above it, so one that moves, or a list that scrolls, costs nothing below it.

  // What the view and the visible views below it may cover, from the view's corner: its rectangle widened by its shadow
  // and turn, with its children's unless it clips them or flattens them into its picture.
  Rect Reach() { return !CountChildren() && ReachKnown ? KnownReach : CountReach(); }
  // Once the children are counted.
  Rect CountReach();
  Rect ReachOnScreen() {
    const Point Corner = GetAbsPosition();
    return Reach().Moved(Corner.X, Corner.Y);
  }
  Rect FromCorner(const Rect& OnScreen) const {
    const Point Corner = GetAbsPosition();
    return OnScreen.Moved(-Corner.X, -Corner.Y);
  }
  // Whether many children follow one another along an axis, in drawing order.
  bool StacksChildren() {
    CountChildren();
    return StackedAlong.has_value();
  }
  // Calls Visit(CView&) for each child that may reach into an area given from this view's corner, touching it included,
  // in drawing order. Where the children stack, only those near the area that show something are visited, and a child
  // that comes or goes ends the walk.
  template <class Visitor>
  void ForEachChildNear(const Rect& Area, Visitor Visit);
  // The same for the children near either of two areas, each child once. Where the children stack, those that lie
  // between the two areas are left out, however many they are.
  template <class Visitor>
  void ForEachChildNearEither(const Rect& One, const Rect& Other, Visitor Visit);
  // The first answer of Find(CView&) that is not null, from the same children taken from the topmost down.
  template <class Finder>
  auto FindChildNear(const Rect& Area, Finder Find) -> decltype(Find(*this));
  // Of children that stack, the places in Stacked of those that may reach into an area: from First up to End.
  struct StackRun {
    UINTN First, End;
  };
  StackRun RunNear(const Rect& Area) const;
  // For a change of the view's size or looks.
  void ForgetReach();
  // For a change of the view's place in its parent, of its reach, or of whether it is shown.
  void ForgetPlace();
  // For a child that came, went or changed its place in the drawing order.
  void ForgetChildren();
  // The reach from the parent's corner; nothing while the view is hidden.
  Rect PlaceInParent();
  // Counts again the children that changed, and answers whether the place of any is not what it was. Then the reach
  // is counted again too.
  bool CountChildren() { return (!ChildrenCounted || !Recount.Empty()) && CountAgain(); }
  bool CountAgain();

  CWidget* Receiver() const { return IsExpired() ? nullptr : Owner; }
  void Deliver(void (CWidget::*Handler)(const PointerEvent&), const PointerEvent& Event, bool OrAncestor);
  void NotifyListeners(UINT32 Events);
  static CView* FindFocusable(CView* Start, bool Forwards);
  void SetMarked(bool Value);

  CView* Parent = nullptr;
  CView* FirstChild = nullptr;
  CView* LastChild = nullptr;
  CView* NextSibling = nullptr;
  CView* PrevSibling = nullptr;
  CWidget* Owner = nullptr;
  UINT32 RefCount = 1;
  UINT64 Serial;
  UINT64 Id = 0;
  ListNode<CView> DeadNode{this}, OrderNode{this};
  List<CView> Order;

  Point Position;
  INT32 Width = 0, Height = 0;
  mutable Point AbsPosition;
  mutable UINT64 AbsPositionAge = 0;
  Weak<CView> Anchor, ContentAnchor;
  bool Unanchored = false, AnchorsOthers = false;
  Alignment HAlign = Alignment::None, VAlign = Alignment::None;
  Point AlignOffset;
  INT32 FitPadding = 0;
  bool FitBoth = false, FitWidth = false, FitHeight = false, KeepInside = false, NoParentRelayout = false;
  PoolPtr<CLayout> Layout;
  bool Arranging = false, ArrangeAgain = false, Fitting = false, FitPending = false, LayoutDeferred = false;
  bool OutOfOrder = false;  // the drawing order of the children may differ from the order in which they were added
  ListNode<CView> DeferredNode{this};

  bool Visible = true, ClipChildren = false;
  UINT8 Alpha = ALPHA_OPAQUE;
  INT32 Rotation = 0, ShadowRadius = 0;
  Point Pivot;
  Argb Color = 0, BackgroundColor = 0;
  bool DrawShadow = false, DrawFrame = true, DrawFill = true;
  bool HasContent = false, ShowImage = false, OpaqueSurface = false, KeepContents = false;
  bool CacheEnabled = false, BlurBehind = false;
  float Scale = 1;
  const Bitmap* Image = nullptr;
  const ColorMatrixValues* ColorMatrix = nullptr;

  Bitmap Surface, Cache;
  bool Changed = false;       // the repaint pass has yet to see the new content
  bool SurfaceValid = false;  // the surface shows it
  bool CacheValid = false;
  bool WasDrawn = false;       // the old content had something to show
  bool HoldsSurfaces = false;  // this view or one below it may have a surface
  Rect SurfacesNear;           // from this view's corner: no child that lies far from it has a surface

  Rect KnownReach, ChildrenReach;
  Rect Counted;  // PlaceInParent, as the parent last counted it
  bool ReachKnown = false, ChildrenCounted = false;
  std::optional<Axis> StackedAlong;  // the places of many children follow one another along it, in drawing order
  Vector<CView*> Stacked;            // then the children that show something, in that order
  List<CView> Recount;               // children whose places may have changed
  ListNode<CView> RecountNode{this};

  bool Focusable = false, Enabled = false, KeyToNeighbour = false, HitTestable = false;
  bool Marked = false, LinkMarking = false;
  Weak<CView> Tag, LinkedView;
  ListNode<CView> FocusNode{this};
  bool FocusEnabled = false, FocusWithheld = false, FocusCovered = false;
  Vector<Subscriber> Subscribers;
};

// The walk ends early when the current child is removed.
class CView::ChildRange {
 public:
  explicit ChildRange(CView* First) : Current(First) {}

  ChildRange begin() const { return *this; }
  ChildRange end() const { return ChildRange{nullptr}; }
  CView& operator*() const { return *Current; }
  void operator++() { Current = Current->NextSibling; }
  bool operator==(const ChildRange&) const = default;

 private:
  CView* Current;
};

inline CView::ChildRange CView::Children() const { return ChildRange{FirstChild}; }

// The place in Stacked is looked up again at each step: a visit may change the children.
template <class Visitor>
void CView::ForEachChildNear(const Rect& Area, Visitor Visit) {
  if (!StacksChildren()) {
    for (CView& Child : Children()) Visit(Child);
    return;
  }
  const StackRun Run = RunNear(Area);
  for (UINTN At = Run.First; At < std::min(Run.End, Stacked.Size()); ++At) Visit(*Stacked[At]);
}

template <class Visitor>
void CView::ForEachChildNearEither(const Rect& One, const Rect& Other, Visitor Visit) {
  if (!StacksChildren()) {
    for (CView& Child : Children()) Visit(Child);
    return;
  }
  const auto RunOf = [this](const Rect& Area) { return Area.Empty() ? StackRun{} : RunNear(Area); };
  StackRun Lower = RunOf(One), Upper = RunOf(Other);
  if (Upper.First < Lower.First) std::swap(Lower, Upper);
  if (Upper.First <= Lower.End) Lower.End = std::max(Lower.End, Upper.End), Upper = {};
  for (const StackRun& Run : {Lower, Upper}) {
    for (UINTN At = Run.First; At < std::min(Run.End, Stacked.Size()); ++At) Visit(*Stacked[At]);
  }
}

template <class Finder>
auto CView::FindChildNear(const Rect& Area, Finder Find) -> decltype(Find(*this)) {
  if (!StacksChildren()) {
    for (CView* Child = LastChild; Child; Child = Child->PrevSibling) {
      if (auto Found = Find(*Child)) return Found;
    }
    return nullptr;
  }
  const StackRun Run = RunNear(Area);
  for (UINTN At = std::min(Run.End, Stacked.Size()); At > Run.First; At = std::min(At - 1, Stacked.Size())) {
    if (auto Found = Find(*Stacked[At - 1])) return Found;
  }
  return nullptr;
}
