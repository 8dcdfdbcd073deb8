#include "gui/widgets/scrolling/VerticalListContainer.h"

#include "gui/widgets/layouts/ListLayout.h"
#include "gui/widgets/layouts/Span.h"
#include "gui/widgets/scrolling/ScrollBar.h"

bool CVerticalListContainer::Build() {
  if (!CScrollingList::Build()) return false;
  ItemsView->SetFitHeight(true);
  ItemsView->SetLayoutDeferred(true);
  Layout = ItemsView->MakeLayout<CListLayout>(Axis::Vertical);
  return Layout != nullptr;
}

void CVerticalListContainer::ApplyAttributes(AttributeList List) {
  CScrollingList::ApplyAttributes(List);
  Layout->Start = ScaleX(ListStart);
  Layout->Spacing = ScaleX(ItemGap);
  ItemsView->Relayout();
}

bool CVerticalListContainer::HandleKey(ORV_ACTION Action) {
  if (Action == ACTION_SHOW_END) {
    if (CView* Last = ScrollToEnd(Direction::Forwards)) {
      Last->OnFocusGained();
      Last->OnFocusLost();
    }
    return false;
  }
  switch (Action) {
    case ORV_ACTION_UP: Step(Direction::Backwards); return true;
    case ORV_ACTION_DOWN: Step(Direction::Forwards); return true;
    case ORV_ACTION_PAGE_UP: TurnPage(Direction::Backwards); return true;
    case ORV_ACTION_PAGE_DOWN: TurnPage(Direction::Forwards); return true;
    case ORV_ACTION_HOME: GiveFocus(ScrollToEnd(Direction::Backwards)); return true;
    case ORV_ACTION_END: GiveFocus(ScrollToEnd(Direction::Forwards)); return true;
    default: return false;
  }
}

void CVerticalListContainer::OnNotify(WIDGET_NOTIFY Code) {
  if (Code == WIDGET_NOTIFY_REVEAL_FOCUS) return RevealFocus();
  if (Code == WIDGET_NOTIFY_FOCUS_LOST) return;
  if (const std::optional<ORV_ACTION> Key = KeyOf(Code); Key && HandleKey(*Key)) return;
  if (Code == WIDGET_NOTIFY_RELAYOUT) RelinkParent();
  CScrollingList::OnNotify(Code);
}

// The whole row is brought into sight, with its prompt and its highlight, unless it is taller than the list.
const CView* CVerticalListContainer::RowAround(const CView* Item) const {
  const CView* Row = Item;
  while (Row && Row->GetParent() != ItemsView) Row = Row->GetParent();
  return Row && Row->GetHeight() <= ContentView->GetHeight() ? Row : Item;
}

// The first question row comes with the texts above it.
const CView* CVerticalListContainer::RowToShow(const CView* Item) const {
  const CView* Row = RowAround(Item);
  return Row && IsFirstQuestionRow(*Row) ? ItemsView->GetFirstChild() : Row;
}

// Past the outermost focusable row the list still scrolls, to show the texts that lie beyond it.
void CVerticalListContainer::Step(Direction Way) {
  if (!View->GetTag()) return;
  ItemsView->FinishLayout();
  CView* Next = FindFocusableBeside(View->GetTag(), *ItemsView, Way, Wrapping::Stop);
  if (Next) Reveal(RowToShow(Next), Axis::Vertical);
  GiveFocus(Next ? Next : ScrollToEnd(Way));
}

// Answers the focusable view nearest to that end.
CView* CVerticalListContainer::ScrollToEnd(Direction Way) {
  ComeToRest();
  const bool Top = Way == Direction::Backwards;
  CView* Row = Top ? ItemsView->GetFirstChild() : ItemsView->GetLastChild();
  while (Row && !Row->GetVisible()) Row = Top ? Row->GetNextSibling() : Row->GetPrevSibling();
  if (!Row) return nullptr;
  if (ItemsView->GetHeight() > ContentView->GetHeight()) {
    ScrollTo(*Row, Axis::Vertical, Top ? ScrollEdge::Start : ScrollEdge::End);
  }
  return Top ? CView::FindNextFocusable(Row) : CView::FindPrevFocusable(Row);
}

void CVerticalListContainer::TurnPage(Direction Way) {
  ComeToRest();
  const INT32 Above = -ItemsView->GetY(), Below = ItemsView->GetHeight() - Above - View->GetHeight();
  const bool Up = Way == Direction::Backwards;
  const INT32 Distance = std::min(MeasurePage(Way), Up ? Above : Below);
  if (Distance <= 0) return;
  ItemsView->SetY(ItemsView->GetY() + (Up ? Distance : -Distance));
  FocusFirstInSight();
}

// The list's height, less what can be seen of a row that the edge cuts: the next page shows that row whole.
INT32 CVerticalListContainer::MeasurePage(Direction Way) const {
  const INT32 Page = View->GetHeight();
  const INT32 Edge = -ItemsView->GetY() + (Way == Direction::Forwards ? Page : 0);
  for (const CView& Row : ItemsView->Children()) {
    const Span Own = SpanOf(Row, Axis::Vertical);
    if (!Row.GetVisible() || Own.Start >= Edge || Own.End <= Edge) continue;
    const INT32 InSight = Way == Direction::Forwards ? Edge - Own.Start : Own.End - Edge;
    return InSight < Page ? Page - InSight : Page;
  }
  return Page;
}

// The first question row is in sight only with the texts above it.
void CVerticalListContainer::FocusFirstInSight() {
  const Rect Shown = View->GetRect();
  for (CView& Row : ItemsView->Children()) {
    if (!Row.GetVisible() || !Row.GetRect().Intersects(Shown)) continue;
    CView* Item = CView::FindNextFocusable(&Row);
    if (!Item || Item->GetAbsY() < Shown.Top || Item->GetAbsY() >= Shown.Bottom) continue;
    if (RowToShow(Item) != RowAround(Item) && FindHidingEdge(RowToShow(Item), Axis::Vertical)) continue;
    GiveFocus(Item);
    return;
  }
}

// Only texts, such as the page's heading, lie above the first row that takes the focus: they are shown with it,
// unless that would push the row out of sight.
bool CVerticalListContainer::IsFirstQuestionRow(const CView& Row) const {
  CView* Top = ItemsView->GetFirstChild();
  const CView* First = Top ? CView::FindNextFocusable(Top) : nullptr;
  if (!First || RowAround(First) != &Row) return false;
  return SpanOf(Row, Axis::Vertical).End - SpanOf(*Top, Axis::Vertical).Start + 2 * ScaleY(ItemGap) <=
         ContentView->GetHeight();
}

// After a focus change gFocusedView is the outermost container, and the tag leads back to the row.
void CVerticalListContainer::RevealFocus() {
  ComeToRest();
  const CView* Row = RowToShow(ItemsView->Encloses(gFocusedView) ? gFocusedView.Get() : View->GetInnermostTag());
  const std::optional<ScrollEdge> Edge = FindHidingEdge(Row, Axis::Vertical);
  if (!Edge) return;
  ScrollIntoView(*ItemsView, *Row, *ContentView, ScaleY(ItemGap), *Edge);
  ScrollBar->UpdateBounds();
}

void CVerticalListContainer::ScrollToShow(const Rect& Area) {
  const Rect Shown = ContentView->GetRect();
  const INT32 Distance = std::max(Shown.Top - Area.Top, std::min(Shown.Bottom - Area.Bottom, 0));
  if (Distance == 0) return;
  Animation.Stop();
  ScrollBar->StopGlide();
  ItemsView->SetY(ItemsView->GetY() + Distance);
}
