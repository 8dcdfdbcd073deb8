#include "gui/core/loop/FocusList.h"

#include "gui/core/loop/Application.h"
#include "gui/core/render/Compositor.h"

void CFocusList::HandleKey(ORV_ACTION Action) {
  CView* Focus = Current;
  if (!Focus) {
    if (CView* Page = CCompositor::Instance().DefaultKeyView) Page->HandleKey(Action);
    return;
  }

  CView* Later = Focus->GetKeyToNeighbour() ? Focus->FocusNode.ItemAfter() : nullptr;
  if ((Later ? Later : Focus)->HandleKey(Action)) return;
  // A key that has destroyed the focused view has had its effect.
  for (CView* Ancestor = Focus->GetParent(); Ancestor && !Focus->IsExpired(); Ancestor = Ancestor->GetParent()) {
    if (Ancestor->HandleKey(Action)) return;
  }
}

void CFocusList::Add(CView* View, bool Enabled, CView* Earlier) {
  if (!View || View->IsExpired()) return;
  if (!IsRegistered(View)) {
    if (IsRegistered(Earlier)) {
      View->FocusNode.LinkAfter(Earlier->FocusNode);
    } else {
      Entries.Prepend(View->FocusNode);
    }
  }
  View->FocusEnabled = Enabled;
}

void CFocusList::InsertAfter(CView* Anchor, std::span<CView* const> Views) {
  if (!IsRegistered(Anchor)) return;
  for (CView* View : Views) {
    Add(View, true);
    if (IsRegistered(View)) View->FocusNode.LinkAfter(std::exchange(Anchor, View)->FocusNode);
  }
}

void CFocusList::RemoveAfter(CView* Anchor, std::span<CView* const> Views) {
  if (!IsRegistered(Anchor)) return;
  for (CView* View : Views) {
    if (View) View->FocusNode.Unlink();
  }
  if (!Current || IsRegistered(Current)) return;
  DropFocus();
  SetFocus(Anchor);
}

void CFocusList::Reorder(std::span<CView* const> Views) {
  CView* Earliest = Entries.First();
  while (Earliest && std::find(Views.begin(), Views.end(), Earliest) == Views.end()) {
    Earliest = Earliest->FocusNode.ItemAfter();
  }
  if (!Earliest) return;

  ListNode<CView> Place;
  Place.LinkAfter(Earliest->FocusNode);
  for (auto View = Views.rbegin(); View != Views.rend(); ++View) {
    if (IsRegistered(*View)) (*View)->FocusNode.LinkAfter(Place);
  }
}

void CFocusList::Clear() {
  if (!CApplication::Instance().Quit) DropFocus();
  Current = nullptr;
  Entries.Clear();
  HandingOver = false;
  ++ClearCount;
}

bool CFocusList::Park(List<CView>& Parked) {
  const UINT64 Clears = ClearCount;
  if (!CApplication::Instance().Quit) DropFocus();
  const bool Kept = ClearCount == Clears;
  if (Kept) Parked.TakeAll(Entries);
  Clear();
  return Kept;
}

bool CFocusList::IsEnabled(const CView& View) {
  if (!View.FocusEnabled) return false;
  for (const CView* Level = &View; Level; Level = Level->GetParent()) {
    if (Level->FocusWithheld || Level->FocusCovered) return false;
  }
  return true;
}

// The view is told last: an edit box that commits on losing the focus may open a dialog, which clears this list.
// Till then the focus is on its way, and a refresh that the loser makes does not place it: the containers that it
// passed would go on remembering it, and a marking list would mark the wrong item.
void CFocusList::DropFocus() {
  CView* Loser = Current.Take();
  if (!Loser) return;
  const bool Outermost = !HandingOver;
  HandingOver = true;
  Loser->OnFocusLost();
  if (Outermost) HandingOver = false;
}

void CFocusList::SetFocus(CView* View) {
  if (!CanFocus(View)) return;
  DropFocus();
  if (!CanFocus(View)) return EnsureFocus();  // the loser has rebuilt the page
  DropFocus();                                // or has given the focus to some view meanwhile
  if (!CanFocus(View)) return EnsureFocus();
  Current = View;
  View->OnFocusGained();
}

void CFocusList::ClearFocus(CView* View) {
  if (View == Current) DropFocus();
}

void CFocusList::EnsureFocus() {
  if (HandingOver || CanFocus(Current)) return;
  CView* Remembered = Neighbour(FocusStep::Remembered);
  SetFocus(Remembered ? Remembered : Neighbour(FocusStep::FirstEnabled));
}

CView* CFocusList::EnabledFrom(CView* View, bool Forwards) {
  while (View && !IsEnabled(*View)) View = Forwards ? View->FocusNode.ItemAfter() : View->FocusNode.ItemBefore();
  return View;
}

CView* CFocusList::Neighbour(FocusStep Step) const {
  switch (Step) {
    case FocusStep::Earlier: return Current ? EnabledFrom(Current->FocusNode.ItemBefore(), false) : nullptr;
    case FocusStep::Later: return Current ? EnabledFrom(Current->FocusNode.ItemAfter(), true) : nullptr;
    case FocusStep::First: return Entries.First();
    case FocusStep::Last: return Entries.Last();
    case FocusStep::FirstEnabled: return EnabledFrom(Entries.First(), true);
    case FocusStep::LastEnabled: return EnabledFrom(Entries.Last(), false);
    case FocusStep::Current: return Current;
    case FocusStep::Remembered: return FindRemembered();
  }
  return nullptr;
}

// A view comes before the views inside it.
CView* CFocusList::OutermostIn(const CView& Within, bool First) {
  for (CView* View = First ? Within.GetFirstChild() : Within.GetLastChild(); View;
       View = First ? View->GetNextSibling() : View->GetPrevSibling()) {
    if (View->FocusWithheld || View->FocusCovered) continue;
    if (First && CanFocus(View)) return View;
    if (CView* Inner = OutermostIn(*View, First)) return Inner;
    if (!First && CanFocus(View)) return View;
  }
  return nullptr;
}

// Rather than the first view of the page, which every list on the way there would then remember.
CView* CFocusList::FindRemembered() const {
  const CView* Page = CCompositor::Instance().DefaultKeyView;
  CView* Found = Page ? CView::FindNextFocusable(Page->GetTag()) : nullptr;
  return CanFocus(Found) ? Found : nullptr;
}
