/*
 * Changes pictures with two stacked layers: FrontLayer holds the current picture and BackLayer the
 * outgoing one, hidden at rest. A caller puts the old picture on BackLayer, sets the new one and
 * calls StartTransition. The steps then move or widen the front layer, and OnAnimationEnd restores
 * the resting state.
 */
#include "gui/widgets/pictures/CrossFadeWidget.h"

namespace {

constexpr UINT32 TRANSITION_MS = 400;

}  // namespace

CCrossFadeWidget::CCrossFadeWidget() {
  Animation.DurationMs = TRANSITION_MS;
  Animation.Easing = EaseLinear;
}

bool CCrossFadeWidget::Build() {
  if (!CResponsiveWidget::Build()) return false;
  FrontLayer = CView::Create(ContentView);
  // Created second, so that it lies over FrontLayer and can fade out above it.
  BackLayer = CView::Create(ContentView);
  return FrontLayer && BackLayer;
}

void CCrossFadeWidget::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  FrontLayer->ShowPicture(Pictures.Normal);
  BackLayer->SetImage(FrontLayer->GetImage());
  BackLayer->SetShowImage(false);
}

void CCrossFadeWidget::UpdateAppearance() {
  if (State != WidgetState::Greyed && !Hovered && Pictures.Normal) FrontLayer->ShowPicture(Pictures.Normal);
}

void CCrossFadeWidget::SetImageId(UINT16 Id) {
  Pictures.Normal.ImageId = Id;
  if (Id != 0) FrontLayer->SetImage(Pictures.Normal.Load());
}

void CCrossFadeWidget::StartTransition() {
  // Has to precede the next line, as it hides BackLayer again.
  OnAnimationEnd();  // of one that may still run
  BackLayer->SetShowImage(true);
  Animation.Start();
  // Without this first step the new picture would show at its final place until the animation's
  // first tick.
  OnAnimationStep(0);
}

void CCrossFadeWidget::OnAnimationStep(double Progress) {
  if (TransitionMode == FadeMode::Slide) {
    // At a Progress of 0.25 and a width of 320, the new picture stands at 240 and the old one
    // keeps three quarters of its opacity. When growing, the new one would be 80 wide.
    BackLayer->SetAlpha(ALPHA_OPAQUE - Interpolate(0, ALPHA_OPAQUE, Progress));
    FrontLayer->SetX(Interpolate(GetInnerWidth(), 0, Progress));
  } else {
    FrontLayer->SetWidth(Interpolate(0, GetInnerWidth(), Progress));
  }
}

void CCrossFadeWidget::OnAnimationEnd() {
  BackLayer->SetAlpha(0);
  BackLayer->SetShowImage(false);
  FrontLayer->SetShowImage(true);
  FrontLayer->SetX(0);
  // Both modes are undone here, so TransitionMode may change between transitions.
  FrontLayer->SetWidth(GetInnerWidth());
}

void CCrossFadeWidget::OnClick(const PointerEvent& /*Event*/) {
  if (IsEnabled()) ReportIfBound({.Code = WIDGET_EVENT_ACTIVATED});
}

void CCrossFadeWidget::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  for (CView* Layer : {FrontLayer, BackLayer}) Layer->SetWidth(GetInnerWidth());
}

void CCrossFadeWidget::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  for (CView* Layer : {FrontLayer, BackLayer}) Layer->SetHeight(GetInnerHeight());
}
