// How events reach a view's owner and subscribers, and the search for views that can take the focus.
#include "gui/core/time/EventHandler.h"
#include "gui/core/view/View.h"
#include "gui/core/view/Widget.h"

void CView::Deliver(void (CWidget::*Handler)(const PointerEvent&), const PointerEvent& Event, bool OrAncestor) {
  const CView* Owned = !Owner && OrAncestor ? GetOwnerAncestor() : this;
  if (CWidget* Widget = Owned ? Owned->Receiver() : nullptr) (Widget->*Handler)(Event);
}

void CView::OnPointerDown(const PointerEvent& Event) { Deliver(&CWidget::OnPointerDown, Event, true); }
void CView::OnPointerUp(const PointerEvent& Event) { Deliver(&CWidget::OnPointerUp, Event, true); }
void CView::OnClickOutside(const PointerEvent& Event) { Deliver(&CWidget::OnClickOutside, Event, true); }
void CView::OnPointerHover(const PointerEvent& Event) { Deliver(&CWidget::OnPointerHover, Event, true); }
void CView::OnPointerLeave(const PointerEvent& Event) { Deliver(&CWidget::OnPointerLeave, Event, true); }
void CView::OnClick(const PointerEvent& Event) { Deliver(&CWidget::OnClick, Event, false); }
void CView::OnMiddleDown(const PointerEvent& Event) { Deliver(&CWidget::OnMiddleDown, Event, false); }
void CView::OnPointerDrag(const PointerEvent& Event) { Deliver(&CWidget::OnPointerDrag, Event, false); }

bool CView::HandleKey(ORV_ACTION Action) { return Receiver() && Owner->HandleKey(Action); }

void CView::OnFocusGained() {
  if (Receiver()) Owner->OnFocusGained();
}

void CView::OnFocusLost() {
  if (Receiver()) Owner->OnFocusLost();
}

void CView::OnTimer() {
  if (Receiver()) Owner->OnTimer();
}

void CView::Notify(WIDGET_NOTIFY Code) {
  if (Receiver()) Owner->OnNotify(Code);
}

void CView::NotifyOwnerAncestor(WIDGET_NOTIFY Code) {
  if (CView* Ancestor = GetOwnerAncestor()) Ancestor->Notify(Code);
}

void CView::BroadcastNotify(WIDGET_NOTIFY Code) {
  Notify(Code);
  for (CView& Child : Children()) Child.BroadcastNotify(Code);
}

bool CView::Subscribe(CEventHandler& Handler, UINT32 Mask) {
  Subscribers.RemoveIf([](const Subscriber& Entry) { return !Entry.Handler; });
  for (Subscriber& Entry : Subscribers) {
    if (Entry.Handler != &Handler) continue;
    Entry.Mask |= Mask;
    return true;
  }
  return Subscribers.Append({&Handler, Mask});
}

void CView::Unsubscribe(CEventHandler& Handler) {
  Subscribers.RemoveIf([&Handler](const Subscriber& Entry) { return Entry.Handler == &Handler; });
}

void CView::NotifyListeners(UINT32 Events) {
  for (const Subscriber& Entry : Subscribers) {
    if (Entry.Handler && (Entry.Mask & Events)) Entry.Handler->MarkDirty();
  }
}

CView* CView::FindFocusable(CView* Start, bool Forwards) {
  for (CView* View = Start; View; View = Forwards ? View->NextSibling : View->PrevSibling) {
    if (!View->Visible) continue;
    if (View->Owner && View->Focusable && View->Enabled) return View;
    if (CView* Found = FindFocusable(View->Tag, Forwards)) return Found;
    if (CView* Found = FindFocusable(Forwards ? View->FirstChild : View->LastChild, Forwards)) return Found;
  }
  return nullptr;
}

CView* CView::FindNextFocusable(CView* Start) { return FindFocusable(Start, true); }
CView* CView::FindPrevFocusable(CView* Start) { return FindFocusable(Start, false); }

// Only a descendant is kept, so a chain of tags always ends.
void CView::SetTag(CView* Value) { Tag = Value != this && Encloses(Value) ? Value : nullptr; }

CView* CView::GetInnermostTag() const {
  CView* Innermost = Tag;
  while (Innermost && Innermost->Tag) Innermost = Innermost->Tag;
  return Innermost;
}

void CView::SetMarked(bool Value) {
  Marked = Value;
  if (Receiver()) Owner->UpdateMarked();
}

void CView::UpdateLinkedMark() {
  if (!LinkMarking) return;
  if (CView* Earlier = LinkedView.Take()) Earlier->SetMarked(false);
  LinkedView = GetInnermostTag();
  if (LinkedView) LinkedView->SetMarked(true);
}
