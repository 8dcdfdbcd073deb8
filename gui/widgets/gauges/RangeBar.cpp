/*
 * Shows a value as a coloured child view whose width is a share of the track. SetValue reduces the
 * value to Percent, and OnWidthChanged turns Percent into a width, both for a new value and for a
 * new size.
 */
#include "gui/widgets/gauges/RangeBar.h"

namespace {

constexpr INT32 FULL = 100;
constexpr INT32 BORDER = 1;
constexpr Argb TRACK_COLOR = 0xFFFFFFFF, BAR_COLOR = 0xFFF08040;

}  // namespace

bool CRangeBar::Build() {
  if (!CSetupItemWidget::Build()) return false;
  Bar = CView::Create(ContentView);
  if (!Bar) return false;
  Bar->SetPosition({BORDER, BORDER});
  View->SetBackgroundColor(TRACK_COLOR);
  AccentColor = BAR_COLOR;
  return true;
}

void CRangeBar::SetValue(TypedValue NewValue, UINT32 Scale) {
  CSetupItemWidget::SetValue(std::move(NewValue));
  if (!Value) return;
  // The product is made in 64 bits because a large 32-bit value times 100 would overflow. 150 on a
  // scale of 600 gives 25; anything above the scale stays at 100.
  Percent = std::min<UINT64>(UINT64{Value.As<UINT32>()} * FULL / (Scale != 0 ? Scale : FULL), FULL);
  // The view's size has not changed, so the bar must be resized by hand.
  OnWidthChanged();
  UpdateAppearance();
}

void CRangeBar::SetState(WidgetState NewState) {
  CSetupItemWidget::SetState(NewState);
  UpdateAppearance();
}

void CRangeBar::UpdateAppearance() {
  // A greyed colour of 0 counts as unset, and the bar then keeps its accent colour.
  const bool Greyed = State == WidgetState::Greyed && BackgroundColors.Greyed != 0;
  Bar->SetBackgroundColor(Greyed ? BackgroundColors.Greyed : AccentColor);
}

void CRangeBar::OnWidthChanged() {
  CSetupItemWidget::OnWidthChanged();
  Bar->SetWidth((View->GetWidth() - 2 * BORDER) * Percent / FULL);
}

void CRangeBar::OnHeightChanged() {
  CSetupItemWidget::OnHeightChanged();
  Bar->SetHeight(GetInnerHeight() - 2 * BORDER);
}
