/*
 * Keeps a list of items hidden until the pointer reaches the top right corner, then moves the
 * whole view in from the right. Slide sets Open to the state being moved to and starts the
 * animation; the steps place the view, and the end puts it back at Home and leaves the items
 * visible or hidden as Open says. Opening and closing both wait until no animation runs.
 */
#include "gui/widgets/panels/SlideContainer.h"

#include "gui/core/loop/Application.h"
#include "gui/widgets/base/FocusWalk.h"
#include "gui/widgets/layouts/ListLayout.h"
#include "gui/widgets/layouts/Span.h"

namespace {

constexpr UINT32 SLIDE_MS = 700;
constexpr INT32 CORNER_SIZE = 20;

}  // namespace

CSlideContainer::CSlideContainer() { Animation.DurationMs = SLIDE_MS; }

bool CSlideContainer::Build() {
  if (!CItemsPanel::Build()) return false;
  ItemsView->SetVisible(false);
  ItemsLayout = ItemsView->MakeLayout<CListLayout>();
  return ItemsLayout != nullptr;
}

void CSlideContainer::ApplyAttributes(AttributeList List) {
  CItemsPanel::ApplyAttributes(List);
  // Along comes first, because the two lines after it scale by that axis.
  ItemsLayout->Along = Orientation.value_or(Axis::Vertical);
  ItemsLayout->Start = ScaleAlong(ItemsLayout->Along, ListStart);
  ItemsLayout->Spacing = ScaleAlong(ItemsLayout->Along, ItemGap);
  if (Pictures.Normal) ItemsView->ShowPicture(Pictures.Normal);
  ItemsView->Relayout();
}

void CSlideContainer::OnPointerHover(const PointerEvent& Event) {
  // In a view 300 wide this is X from 280 on and Y up to 20.
  const bool InCorner = Event.X >= View->GetWidth() - CORNER_SIZE && Event.Y <= CORNER_SIZE;
  if (InCorner && !Open && !Animation.IsRunning()) Slide(true);
}

void CSlideContainer::CloseIfLeft() {
  // Leaving over another edge keeps the panel open, as the pointer is then not left of the view.
  if (Open && !Animation.IsRunning() && CApplication::Instance().GetPointer().X < View->GetAbsX()) Slide(false);
}

void CSlideContainer::Slide(bool In) {
  // Must be set before the first step, which reads it. It is taken once, so later slides return to
  // this same place.
  if (!Home) Home = View->GetPosition();
  Open = In;
  Animation.Start();
  // Puts the view at its starting point before the items become visible, or an opening panel would
  // first show them at Home.
  OnAnimationStep(0);
  ItemsView->SetVisible(true);
  for (CView& Item : ItemsView->Children()) GetFocusList().Add(&Item, Open);
  // Focus left inside a closing panel would send keys to hidden items.
  if (!Open && ItemsView->Encloses(GetFocusList().GetFocus())) GetFocusList().ClearFocus(GetFocusList().GetFocus());
}

void CSlideContainer::OnAnimationStep(double Progress) {
  // One view width to the right: with Home at 500 and a width of 300, Away is 800, and half way is
  // 650.
  const Point Away = *Home + Point{View->GetWidth(), 0};
  View->SetPosition(Open ? Interpolate(Away, *Home, Progress) : Interpolate(*Home, Away, Progress));
}

// The panel's own view stays, or no hover could open it again.
void CSlideContainer::OnAnimationEnd() {
  View->SetPosition(*Home);
  ItemsView->SetVisible(Open);
}

bool CSlideContainer::HandleKey(ORV_ACTION Action) {
  if (Action != ORV_ACTION_UP && Action != ORV_ACTION_DOWN) return false;
  return GiveFocus(FindFocusableBeside(View->GetTag(), *ItemsView, *DirectionOf(Action), Wrapping::Stop));
}

void CSlideContainer::OnNotify(WIDGET_NOTIFY Code) {
  switch (Code) {
    case WIDGET_NOTIFY_KEY_UP:
    // The result is dropped, so an arrow that finds no further item is not passed to the owner.
    case WIDGET_NOTIFY_KEY_DOWN: HandleKey(*KeyOf(Code)); return;
    case WIDGET_NOTIFY_FOCUS_GAINED: return RememberFocusedChild();
    case WIDGET_NOTIFY_POINTER_LEAVE: CloseIfLeft(); [[fallthrough]];  // an item may reach to the panel's edge
    default: return View->NotifyOwnerAncestor(Code);
  }
}
