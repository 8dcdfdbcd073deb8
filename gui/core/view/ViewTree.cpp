// The life of a view, and its links to parent and children.
#include "gui/core/view/View.h"
#include "gui/core/view/Widget.h"

namespace {

UINT64 gNextSerial;

List<CView>& DeadViews() {
  static List<CView> Views;
  return Views;
}

}  // namespace

CView::CView() : Serial(gNextSerial++) {}

// The widget goes first, while the views that it knows are still there.
CView::~CView() {
  Expire();
  delete std::exchange(Owner, nullptr);
  Layout.Reset();
  while (CView* Child = FirstChild) {
    Unlink(*Child);
    Child->OrderNode.Unlink();
    Child->Parent = nullptr;
    if (--Child->RefCount == 0) delete Child;
  }
}

Ref<CView> CView::CreateDetached() { return Ref<CView>::Adopt(new CView); }

CView* CView::Create(CView* Parent) {
  const Ref<CView> Child = Parent ? CreateDetached() : nullptr;
  if (!Child) return nullptr;
  Child->Color = Parent->Color;
  Parent->AppendChild(*Child);
  return Child.Get();
}

void CView::Release() {
  if (--RefCount > 0) return;
  Die();
  DeadViews().Append(DeadNode);
}

// The subtree stays linked for the handlers that are still running in it, except for views that others hold.
void CView::Die() {
  if (IsExpired()) return;
  Expire();
  FocusNode.Unlink();
  Surface = {};
  Cache = {};
  if (Owner) {
    Owner->Expire();
    Owner->OnViewDied();
  }
  for (CView *Child = FirstChild, *Next; Child; Child = Next) {
    Next = Child->NextSibling;
    if (Child->RefCount > 1) {
      RemoveChild(*Child);
    } else {
      Child->Die();
    }
  }
}

UINT64 CView::NextSerial() { return gNextSerial; }

void CView::FreeDead(UINT64 FromSerial) {
  DeadViews().ForEach([FromSerial](CView& Dead) {
    if (Dead.Serial >= FromSerial) delete &Dead;
  });
}

// With After null the child becomes the first.
void CView::Link(CView& Child, CView* After) {
  CView*& Forwards = After ? After->NextSibling : FirstChild;
  Child.PrevSibling = After;
  Child.NextSibling = std::exchange(Forwards, &Child);
  (Child.NextSibling ? Child.NextSibling->PrevSibling : LastChild) = &Child;
  ForgetChildren();
}

void CView::Unlink(CView& Child) {
  (Child.PrevSibling ? Child.PrevSibling->NextSibling : FirstChild) = Child.NextSibling;
  (Child.NextSibling ? Child.NextSibling->PrevSibling : LastChild) = Child.PrevSibling;
  Child.PrevSibling = Child.NextSibling = nullptr;
  Child.RecountNode.Unlink();
  ForgetChildren();
}

void CView::AppendChild(CView& Child) {
  Child.AddRef();
  Child.RemoveFromParent();
  Link(Child, LastChild);
  Child.Parent = this;
  Order.Append(Child.OrderNode);
  if (!Child.Anchor && !Child.Unanchored && !Child.Encloses(ContentAnchor)) Child.Anchor = ContentAnchor;
  if (Child.Anchor) Child.Anchor->AnchorsOthers = true;
  ForgetAbsPositions();
  Child.RecompositeArea();
}

void CView::OnChildAdded(CView& Child) {
  if (!Layout) return;
  Layout->ChildAdded(*this, Child);
  ArrangeAndFit();
}

void CView::Detach(CView& Child) {
  Child.RecompositeArea();
  Unlink(Child);
  Child.OrderNode.Unlink();
  Child.Parent = nullptr;
  Child.Anchor = nullptr;
  ForgetAbsPositions();
}

void CView::RemoveChild(CView& Child) {
  if (Child.Parent != this) return;
  Detach(Child);
  if (Layout) {
    Layout->ChildRemoved(*this, Child);
    ArrangeAndFit();
  }
  Child.Release();
}

void CView::RemoveFromParent() {
  if (Parent) Parent->RemoveChild(*this);
}

void CView::Restack(CView* After) {
  if (After == this || After == PrevSibling) return;
  Parent->OutOfOrder = true;
  Parent->Unlink(*this);
  Parent->Link(*this, After);
  RecompositeArea();
}

void CView::BringToFront() {
  if (Parent) Restack(Parent->LastChild);
  NotifyListeners(VIEW_EVENT_BROUGHT_TO_FRONT);
}

void CView::SendToBack() {
  if (Parent) Restack(nullptr);
}

void CView::MoveInOrderAfter(CView& Sibling) {
  OrderNode.LinkAfter(Sibling.OrderNode);
  if (Parent) Parent->OutOfOrder = true;
}

// From the bottom up, so that a child that was brought to the front is the only one to move. A popup that closes
// relinks the column of its row: a long column in order costs nothing.
void CView::Relink() {
  if (!std::exchange(OutOfOrder, false)) return;
  for (CView* Child = GetFirstInOrder(); Child; Child = Child->GetNextInOrder()) {
    Child->Restack(Child->GetPrevInOrder());
  }
  OutOfOrder = false;
  Arrange();
}

bool CView::Encloses(const CView* Other) const {
  while (Other && Other != this) Other = Other->Parent;
  return Other != nullptr;
}

CView* CView::FindById(UINT64 Wanted) {
  if (Id == Wanted) return this;
  for (CView& Child : Children()) {
    if (CView* Found = Child.FindById(Wanted)) return Found;
  }
  return nullptr;
}

CView* CView::GetOwnerAncestor() const {
  CView* Ancestor = Parent;
  while (Ancestor && !Ancestor->Owner) Ancestor = Ancestor->Parent;
  return Ancestor;
}
