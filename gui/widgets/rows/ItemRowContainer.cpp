/*
 * Holds a row of items over a highlight band with a focus bar at its edge. Children report focus,
 * pointer and keys through OnNotify, which lights the band, steps the focus or passes the code to
 * the owner. ChildFocused is the shared state that keeps the band lit once the pointer has gone.
 * Heights run from the layout's extent or the view's inner height down to the band and the row in
 * OnHeightChanged.
 */
#include "gui/widgets/rows/ItemRowContainer.h"

#include "gui/core/render/Display.h"
#include "gui/widgets/buttons/Button.h"
#include "gui/widgets/layouts/RowLayout.h"

namespace {

constexpr INT32 BAND_INSET = 3;  // above and below
constexpr INT32 FOCUS_BAR_WIDTH = 3;

}  // namespace

bool CItemRowContainer::Build() {
  if (!CSetupItemWidget::Build()) return false;
  ContentView->SetClipChildren(false);
  Highlight = CView::Create(ContentView);
  FocusBar = CView::Create(Highlight);
  RowView = CView::Create(ContentView);
  ItemLayout = FocusBar && RowView ? RowView->MakeLayout<CRowLayout>() : nullptr;
  if (!ItemLayout) return false;

  Highlight->SetY(BAND_INSET);
  FocusBar->SetWidth(FOCUS_BAR_WIDTH);
  // A row that fits its height has to be measured again when its items wrap or change size.
  ItemLayout->ExtentChanged = [this] {
    if (View->GetFitHeight()) OnHeightChanged();
  };
  return true;
}

void CItemRowContainer::ApplyAttributes(AttributeList List) {
  CSetupItemWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == Attribute::RowMode) Mode = Property.As<RowMode>();
  }
  ItemLayout->StartX = ScaleX(MarginLeft);
  ItemLayout->StartY = ScaleY(MarginTop);
  ItemLayout->GapX = ScaleX(MarginRight);
  ItemLayout->GapY = ScaleY(MarginBottom);
  ItemLayout->Mirrored = Mode == RowMode::Mirrored;
  // Must precede OnHeightChanged, which reads the extent that this computes.
  RowView->Relayout();
  OnHeightChanged();
}

void CItemRowContainer::OnWidthChanged() {
  CSetupItemWidget::OnWidthChanged();
  RowView->SetWidth(GetInnerWidth());
  Highlight->SetWidth(GetInnerWidth());
}

void CItemRowContainer::OnHeightChanged() {
  const INT32 Height = View->GetFitHeight() ? ItemLayout->GetExtent() : GetInnerHeight();
  if (Height != ContentView->GetHeight()) {
    // A height of 30 gives a band of 24; below 6 the band is empty rather than negative.
    const INT32 BandHeight = std::max(Height - 2 * BAND_INSET, 0);
    Highlight->SetHeight(BandHeight);
    FocusBar->SetHeight(BandHeight);
    // Set before RowView's height, so that a call coming back through ExtentChanged finds the
    // height unchanged and stops.
    ContentView->SetHeight(Height);
    RowView->SetHeight(ContentView->GetHeight());
  }
  if (View->GetFitHeight()) View->FitToChildren();
}

void CItemRowContainer::OnNotify(WIDGET_NOTIFY Code) {
  switch (Code) {
    case WIDGET_NOTIFY_KEY_LEFT:
    // A plain row passes all three keys on. Left and right step in the other modes, and next steps
    // only in a focus group.
    case WIDGET_NOTIFY_KEY_RIGHT: return StepOrPassOn(Code, Mode != RowMode::Plain);
    case WIDGET_NOTIFY_KEY_NEXT: return StepOrPassOn(Code, Mode == RowMode::FocusGroup);
    case WIDGET_NOTIFY_FOCUS_GAINED: return OnChildFocus(true);
    case WIDGET_NOTIFY_FOCUS_LOST: return OnChildFocus(false);
    case WIDGET_NOTIFY_POINTER_ENTER: return ShowHighlight(true);
    case WIDGET_NOTIFY_POINTER_LEAVE: return ShowHighlight(ChildFocused);
    case WIDGET_NOTIFY_RELAYOUT: RelinkParent(); [[fallthrough]];
    default: return View->NotifyOwnerAncestor(Code);
  }
}

// The band lights up over the whole row, so a click beside a row's only button, such as on the arrow before a link,
// is the button's.
void CItemRowContainer::OnClick(const PointerEvent& Event) {
  if (CButton* Button = OnlyButton()) return Button->OnClick(Event);
  CSetupItemWidget::OnClick(Event);
}

CButton* CItemRowContainer::OnlyButton() const {
  CButton* Found = nullptr;
  for (const CView& Child : RowView->Children()) {
    // Pictures and texts that take no focus do not count, so an arrow beside a link still leaves
    // one button. A second button, or something else focusable, gives null, as does a row with
    // none.
    if (!Child.GetFocusable()) continue;
    CButton* Button = Child.OwnerAs<CButton>();
    if (!Button || Found) return nullptr;
    Found = Button;
  }
  return Found;
}

void CItemRowContainer::StepOrPassOn(WIDGET_NOTIFY Code, bool Steps) {
  if (!Steps) return View->NotifyOwnerAncestor(Code);
  // Steps past the last item to the first and back. The key ends here even if no item takes the
  // focus.
  GiveFocus(FindFocusableBeside(View->GetTag(), *RowView, *DirectionOf(*KeyOf(Code)), Wrapping::Wrap));
}

void CItemRowContainer::OnChildFocus(bool Gained) {
  // Set first, because ShowHighlight reads it for the colour and the bar.
  ChildFocused = Gained;
  ShowHighlight(Gained);
  Gained ? RememberFocusedChild() : View->NotifyOwnerAncestor(WIDGET_NOTIFY_FOCUS_LOST);
  Report({.Code = Gained ? WIDGET_EVENT_ROW_ENTERED : WIDGET_EVENT_ROW_LEFT});
}

void CItemRowContainer::ShowHighlight(bool Lit) {
  // A focused picture replaces both the band and the bar.
  if (Pictures.Focused) return Lit ? View->ShowPicture(Pictures.Focused) : View->SetShowImage(false);
  // The focus outranks the pointer, and the focused colour also stands in when no hover colour is
  // set.
  const Argb Band = ChildFocused || BackgroundColors.Hover == 0 ? BackgroundColors.Focused : BackgroundColors.Hover;
  Highlight->SetBackgroundColor(Lit ? Band : 0);
  FocusBar->SetBackgroundColor(ChildFocused ? AccentColor : 0);
}
