#include "gui/widgets/scrolling/ScrollContainer.h"

#include "gui/widgets/layouts/DragSortLayout.h"
#include "gui/widgets/layouts/Span.h"
#include "gui/widgets/scrolling/ScrollBar.h"

// Stacks the items, lets them be dragged along the line only, and makes their parent as long as the line.
class CScrollContainer::CPlacementLayout final : public CDragSortLayout {
 public:
  INT32 LineStart = 0, LineGap = 0;

 private:
  void FillSlots(CView& Container) override {
    const INT32 Extent = Measure(Container);
    INT32 Position = LineStart;
    for (CView* Item = Container.GetFirstInOrder(); Item; Item = Item->GetNextInOrder()) {
      if (!Item->GetVisible()) continue;
      const INT32 Length = SpanOf(*Item, Along).Length();
      const Point Low = OnLine(*Item, LineStart), High = OnLine(*Item, Extent - LineStart - Length);
      PutInSlot(*Item, OnLine(*Item, Position), {Low.X, Low.Y, High.X, High.Y});
      Position += Length + LineGap;
    }
    if (Extent == SpanOf(Container, Along).Length()) return;
    Along == Axis::Vertical ? Container.SetHeight(Extent) : Container.SetWidth(Extent);
  }

  INT32 Measure(const CView& Container) const {
    INT32 Sum = 0;
    for (const CView& Item : Container.Children()) {
      if (Item.GetVisible()) Sum += SpanOf(Item, Along).Length() + LineGap;
    }
    return Sum == 0 ? 0 : Sum - LineGap + 2 * LineStart;
  }

  Point OnLine(const CView& Item, INT32 Position) const {
    return Along == Axis::Vertical ? Point{Item.GetX(), Position} : Point{Position, Item.GetY()};
  }
};

bool CScrollContainer::Build() {
  PlacementLayout = CScrollingList::Build() ? ItemsView->MakeLayout<CPlacementLayout>() : nullptr;
  return PlacementLayout != nullptr;
}

void CScrollContainer::ApplyAttributes(AttributeList List) {
  CScrollingList::ApplyAttributes(List);
  PlacementLayout->Along = GetAxis();
  PlacementLayout->LineStart = ScaleAlong(GetAxis(), ListStart);
  PlacementLayout->LineGap = ScaleAlong(GetAxis(), ItemGap);
  FitViews();
}

void CScrollContainer::FitViews() {
  const bool Vertical = GetAxis() == Axis::Vertical;
  const INT32 Width = GetInnerWidth() + (Vertical ? CrossExtra : 0);
  const INT32 Height = GetInnerHeight() + (Vertical ? 0 : CrossExtra);
  ContentView->SetSize(Width, Height);
  Vertical ? ItemsView->SetWidth(Width) : ItemsView->SetHeight(Height);
  ScrollBar->GetView()->SetSize(Width, Height);
}

void CScrollContainer::SetValue(TypedValue NewValue) {
  CScrollingList::SetValue(std::move(NewValue));
  if (ValueKind != VALUE_KIND_ID_LIST) return;
  CView* Item = ItemsView->GetFirstInOrder();
  for (const UINT16 Id : Value.Ids()) {
    if (!Item) return;
    Item->SetId(Id);
    Item = Item->GetNextInOrder();
  }
}

void CScrollContainer::ResetScroll() {
  ComeToRest();
  ItemsView->Relayout();
  ItemsView->SetPosition({0, 0});
}

void CScrollContainer::OnPointerUp(const PointerEvent& /*Event*/) {
  if (const CView* Dropped = PlacementLayout->Drop(*ItemsView)) Reveal(Dropped, GetAxis());
  ReportOrder();
}

// Without memory for the whole order nothing is reported.
void CScrollContainer::ReportOrder() {
  Vector<UINT16> Ids;
  for (const CView& Item : ItemsView->Children()) {
    if (!Ids.Append(static_cast<UINT16>(Item.GetId()))) return;
  }
  TypedValue Order = TypedValue::FromBytes(BytesAt(Ids.Data(), Ids.Span().size_bytes()));
  if (Order) Report({.Code = WIDGET_EVENT_ACTIVATED, .Number = Ids.Size(), .Value = std::move(Order)});
}

bool CScrollContainer::HandleKey(ORV_ACTION Action) {
  if (Action == ORV_ACTION_HOME || Action == ORV_ACTION_END) return FocusOutermost(Action, GetAxis());
  const std::optional<Direction> Way = DirectionOf(Action);
  if (!Way || Action == ORV_ACTION_NEXT) return false;

  CView* Next = FindFocusableBeside(View->GetTag(), *ItemsView, *Way, Wrapping::Stop);
  Reveal(Next, GetAxis());
  if (!GiveFocus(Next)) {
    View->NotifyOwnerAncestor(Way == Direction::Forwards ? WIDGET_NOTIFY_KEY_DOWN : WIDGET_NOTIFY_KEY_UP);
  }
  return true;
}

// The keys across the line, and Tab, are for the container around this one.
void CScrollContainer::OnNotify(WIDGET_NOTIFY Code) {
  if (Code == WIDGET_NOTIFY_FOCUS_LOST) return;
  const std::optional<ORV_ACTION> Key = KeyOf(Code);
  const Axis KeyAxis = Key == ORV_ACTION_LEFT || Key == ORV_ACTION_RIGHT ? Axis::Horizontal : Axis::Vertical;
  if (!Key || Key == ORV_ACTION_NEXT || KeyAxis != GetAxis()) return CScrollingList::OnNotify(Code);
  HandleKey(*Key);
}
