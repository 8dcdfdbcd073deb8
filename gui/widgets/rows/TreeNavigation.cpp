// The keys of a tree node: they walk the shown nodes depth first, and keep the focused title row in sight.
#include "gui/widgets/rows/TreeNodeContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"

namespace {

template <class T>
T* FindAncestor(const CView& From) {
  CView* Ancestor = From.GetOwnerAncestor();
  while (Ancestor && !Ancestor->OwnerAs<T>()) Ancestor = Ancestor->GetOwnerAncestor();
  return Ancestor ? Ancestor->OwnerAs<T>() : nullptr;
}

CView* SiblingOf(const CView& View, Direction Way) {
  return Way == Direction::Forwards ? View.GetNextSibling() : View.GetPrevSibling();
}

// The first shown node among Start and its siblings.
CTreeNodeContainer* NodeFrom(const CView* Start, Direction Way) {
  for (const CView* View = Start; View; View = SiblingOf(*View, Way)) {
    CTreeNodeContainer* Node = View->OwnerAs<CTreeNodeContainer>();
    if (Node && View->GetVisible() && View->GetHeight() > 0) return Node;
  }
  return nullptr;
}

}  // namespace

CVerticalListContainer* CTreeNodeContainer::FindList() const { return FindAncestor<CVerticalListContainer>(*View); }

// The children of a collapsed node are hidden, so it has none.
CTreeNodeContainer* CTreeNodeContainer::FindChildNode(Direction Way) const {
  return NodeFrom(Way == Direction::Forwards ? Children->GetFirstChild() : Children->GetLastChild(), Way);
}

CTreeNodeContainer* CTreeNodeContainer::FindNeighbour(Direction Way) const {
  if (Way == Direction::Backwards) {
    CTreeNodeContainer* Node = NodeFrom(SiblingOf(*View, Way), Way);
    if (!Node) return FindAncestor<CTreeNodeContainer>(*View);
    while (CTreeNodeContainer* Deeper = Node->FindChildNode(Way)) Node = Deeper;
    return Node;
  }
  if (CTreeNodeContainer* Child = FindChildNode(Way)) return Child;
  for (const CTreeNodeContainer* Node = this; Node; Node = FindAncestor<CTreeNodeContainer>(*Node->View)) {
    if (CTreeNodeContainer* Next = NodeFrom(SiblingOf(*Node->View, Way), Way)) return Next;
  }
  return nullptr;
}

bool CTreeNodeContainer::HandleKey(ORV_ACTION Action) {
  switch (Action) {
    case ORV_ACTION_LEFT:
    case ORV_ACTION_RIGHT:
      if (!Expandable) return CResponsiveWidget::HandleKey(Action);
      SetExpanded(Action == ORV_ACTION_RIGHT);
      return true;
    case ORV_ACTION_UP:
    case ORV_ACTION_DOWN:
      if (const CTreeNodeContainer* Node = FindNeighbour(*DirectionOf(Action))) GiveFocus(Node->View);
      return true;
    case ORV_ACTION_PAGE_UP: TurnPage(Direction::Backwards); return true;
    case ORV_ACTION_PAGE_DOWN: TurnPage(Direction::Forwards); return true;
    case ORV_ACTION_NEXT: return CResponsiveWidget::HandleKey(Action);
    case ORV_ACTION_SELECT: ReportIfActive({.Code = WIDGET_EVENT_ACTIVATED, .Number = 0}); return true;
    default: return false;
  }
}

// Steps from node to node until that has scrolled the list by a page, or as far as it goes.
void CTreeNodeContainer::TurnPage(Direction Way) {
  CVerticalListContainer* List = FindList();
  if (!List) return;
  CView& Rows = *List->GetFocusTarget();
  Rows.FinishLayout();
  const INT32 StartY = Rows.GetY(), Page = List->ContentView->GetHeight();
  const bool Up = Way == Direction::Backwards;
  const INT32 Distance = std::min(Up ? -StartY : Rows.GetHeight() + StartY - Page, Page);
  const auto Scrolled = [&] { return Up ? Rows.GetY() - StartY : StartY - Rows.GetY(); };
  for (CTreeNodeContainer* Node = FindNeighbour(Way); Node && Scrolled() < Distance; Node = Node->FindNeighbour(Way)) {
    GiveFocus(Node->View);
  }
}

void CTreeNodeContainer::OnFocusGained() {
  CResponsiveWidget::OnFocusGained();
  ReportIfActive({.Code = WIDGET_EVENT_FOCUS_GAINED});
  CVerticalListContainer* List = FindList();
  if (!List) return;
  List->GetFocusTarget()->FinishLayout();
  List->ScrollToShow(Rect::FromSize(View->GetAbsX(), View->GetAbsY(), View->GetWidth(), GetRowHeight()));
}

void CTreeNodeContainer::OnNotify(WIDGET_NOTIFY Code) {
  switch (Code) {
    case WIDGET_NOTIFY_RELAYOUT: RelinkParent(); [[fallthrough]];
    case WIDGET_NOTIFY_REVEAL_FOCUS:
    case WIDGET_NOTIFY_KEY_NEXT: return View->NotifyOwnerAncestor(Code);
    case WIDGET_NOTIFY_KEY_UP:
    case WIDGET_NOTIFY_KEY_DOWN: HandleKey(*KeyOf(Code)); return;
    case WIDGET_NOTIFY_COLLAPSE: return OnWholeTreeRequest(false);
    case WIDGET_NOTIFY_EXPAND: return OnWholeTreeRequest(true);
    case WIDGET_NOTIFY_FOCUS_GAINED: return RememberFocusedChild();
    default: return;
  }
}

// The request is broadcast to every node. The topmost takes the focus, which might otherwise be folded away.
void CTreeNodeContainer::OnWholeTreeRequest(bool Expand) {
  CVerticalListContainer* List = FindList();
  if (List && NodeFrom(List->GetFocusTarget()->GetFirstChild(), Direction::Forwards) == this) GiveFocus(View);
  SetExpanded(Expand);
}
