#include "gui/widgets/scrolling/HorizontalListContainer.h"

#include "gui/core/loop/Application.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/layouts/ListLayout.h"

bool CHorizontalListContainer::Build() {
  if (!CScrollingList::Build()) return false;
  ItemsView->SetFitToChildren(true);
  ItemsView->SetFitWidth(true);
  ItemsLayout = ItemsView->MakeLayout<CListLayout>(Axis::Horizontal);
  return ItemsLayout != nullptr;
}

void CHorizontalListContainer::ApplyAttributes(AttributeList List) {
  CScrollingList::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == Attribute::SelectOnFocus) SelectOnFocus = Property.Flag();
    if (Property.Id == Attribute::NoWrap) NoWrap = Property.Flag();
  }
  ItemsLayout->Start = ScaleX(ListStart);
  ItemsLayout->Spacing = ScaleX(ItemGap);
  ItemsView->Relayout();
}

bool CHorizontalListContainer::HandleKey(ORV_ACTION Action) {
  if (Action == ORV_ACTION_HOME || Action == ORV_ACTION_END) return FocusOutermost(Action, Axis::Horizontal);
  const std::optional<Direction> Way = DirectionOf(Action);
  return Way && Action != ORV_ACTION_NEXT && Step(*Way);
}

bool CHorizontalListContainer::Step(Direction Way) {
  CView* Next = FindFocusableBeside(View->GetTag(), *ItemsView, Way, NoWrap ? Wrapping::Stop : Wrapping::Wrap);
  if (!Next) {
    if (NoWrap && Way == Direction::Backwards) View->NotifyOwnerAncestor(WIDGET_NOTIFY_KEY_LEFT);
    return false;
  }
  Reveal(Next, Axis::Horizontal);
  // The view that loses the focus may put up a box, and the item that does not get it is not chosen behind that box.
  CFocusList& Focus = CApplication::Instance().GetFocusList();
  GiveFocus(Next);
  if (SelectOnFocus && Focus.GetFocus() == Next) Next->HandleKey(ORV_ACTION_SELECT);
  return true;
}

void CHorizontalListContainer::OnNotify(WIDGET_NOTIFY Code) {
  if (Code != WIDGET_NOTIFY_KEY_LEFT && Code != WIDGET_NOTIFY_KEY_RIGHT) return CScrollingList::OnNotify(Code);
  HandleKey(*KeyOf(Code));
}
