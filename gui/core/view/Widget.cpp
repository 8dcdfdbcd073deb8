#include "gui/core/view/Widget.h"

namespace {

void Bubble(const CView& From, void (CView::*Handler)(const PointerEvent&), const PointerEvent& Event) {
  if (CView* Parent = From.GetParent()) (Parent->*Handler)(Event);
}

}  // namespace

bool CWidget::Attach(CWidget* Widget, CView* Parent) {
  PoolPtr<CWidget> Unfinished{Widget};
  CView* Own = Widget ? CView::Create(Parent) : nullptr;
  if (!Own) return false;
  Widget->View = Own;
  if (!Widget->Build()) {
    Parent->Detach(*Own);  // the parent's layout has never heard of it
    Own->Release();
    return false;
  }

  Own->Owner = Unfinished.Release();
  if (Own->GetWidth() != 0) Widget->OnWidthChanged();
  if (Own->GetHeight() != 0) Widget->OnHeightChanged();
  Parent->OnChildAdded(*Own);
  return true;
}

void CWidget::OnPointerDown(const PointerEvent& Event) { Bubble(*View, &CView::OnPointerDown, Event); }
void CWidget::OnPointerUp(const PointerEvent& Event) { Bubble(*View, &CView::OnPointerUp, Event); }
void CWidget::OnClickOutside(const PointerEvent& Event) { Bubble(*View, &CView::OnClickOutside, Event); }
void CWidget::OnClick(const PointerEvent& Event) { Bubble(*View, &CView::OnClick, Event); }
void CWidget::OnMiddleDown(const PointerEvent& Event) { Bubble(*View, &CView::OnMiddleDown, Event); }
void CWidget::OnPointerHover(const PointerEvent& Event) { Bubble(*View, &CView::OnPointerHover, Event); }
void CWidget::OnPointerLeave(const PointerEvent& Event) { Bubble(*View, &CView::OnPointerLeave, Event); }
