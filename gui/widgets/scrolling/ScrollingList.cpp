#include "gui/widgets/scrolling/ScrollingList.h"

#include "gui/core/loop/FocusList.h"
#include "gui/widgets/layouts/Span.h"
#include "gui/widgets/scrolling/ScrollBar.h"

bool CScrollingList::Build() {
  if (!CSetupItemWidget::Build()) return false;
  ScrollBar = MakeWidget<CScrollBar>(ContentView, ScrollAxes);
  ItemsView = ScrollBar ? CView::Create(ScrollBar->GetView()) : nullptr;
  return ItemsView && ScrollBar->SetContent(*ItemsView);
}

void CScrollingList::ApplyAttributes(AttributeList List) {
  CSetupItemWidget::ApplyAttributes(List);
  if (AccentColor != 0) ScrollBar->SetThumbColor(AccentColor);
}

void CScrollingList::OnWidthChanged() {
  CSetupItemWidget::OnWidthChanged();
  if (!ItemsView->GetFitWidth()) ItemsView->SetWidth(GetInnerWidth());
  ScrollBar->GetView()->SetWidth(GetInnerWidth());
}

void CScrollingList::OnHeightChanged() {
  CSetupItemWidget::OnHeightChanged();
  if (!ItemsView->GetFitHeight()) ItemsView->SetHeight(GetInnerHeight());
  ScrollBar->GetView()->SetHeight(GetInnerHeight());
}

void CScrollingList::OnNotify(WIDGET_NOTIFY Code) {
  if (Code != WIDGET_NOTIFY_FOCUS_GAINED) return View->NotifyOwnerAncestor(Code);
  RememberFocusedChild();
  View->UpdateLinkedMark();
}

// The margin beside the first or the last item must not pull the items off their edge.
void CScrollingList::OnAnimationStep(double Progress) {
  CSetupItemWidget::OnAnimationStep(Progress);
  ScrollBar->UpdateBounds();
}

void CScrollingList::ComeToRest() {
  ItemsView->FinishLayout();
  ScrollBar->StopGlide();
  if (!Animation.IsRunning()) return;
  Animation.Stop();
  OnAnimationStep(1);
}

std::optional<ScrollEdge> CScrollingList::FindHidingEdge(const CView* Item, Axis Along) const {
  if (!ItemsView->Encloses(Item)) return std::nullopt;
  const Span Own = SpanOf(Item->GetRect(), Along), Shown = SpanOf(ContentView->GetRect(), Along);
  if (Own.Start < Shown.Start) return ScrollEdge::Start;
  if (Own.End > Shown.End) return ScrollEdge::End;
  return std::nullopt;
}

void CScrollingList::ScrollTo(const CView& Item, Axis Along, ScrollEdge Edge) {
  ScrollIntoViewAnimated(*ItemsView, Item, *ContentView, ScaleAlong(Along, ItemGap), Along, Edge);
}

void CScrollingList::Reveal(const CView* Item, Axis Along) {
  ComeToRest();
  if (const std::optional<ScrollEdge> Edge = FindHidingEdge(Item, Along)) ScrollTo(*Item, Along, *Edge);
}

bool CScrollingList::FocusOutermost(ORV_ACTION Action, Axis Along) {
  const bool Home = Action == ORV_ACTION_HOME;
  CView* Outermost = CFocusList::OutermostIn(*ItemsView, Home);
  if (!GiveFocus(Outermost)) return false;
  Reveal(Home ? ItemsView->GetFirstChild() : Outermost, Along);
  return true;
}
