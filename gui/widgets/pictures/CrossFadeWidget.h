// A picture that changes with a transition: the new one slides in from the right or grows from the left.
#pragma once

#include "gui/widgets/base/SetupItemWidget.h"

enum class FadeMode : UINT8 { Slide, Grow };

class CCrossFadeWidget : public CResponsiveWidget {
 public:
  CCrossFadeWidget();

  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return View; }
  void UpdateAppearance() override;

  // Changes the picture at once. 0 leaves the one that is shown.
  void SetImageId(UINT16 Id);
  // Brings the current picture in, while the one that the caller has put on BackLayer fades.
  void StartTransition();

  void OnClick(const PointerEvent& Event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  CView* FrontLayer = nullptr;
  CView* BackLayer = nullptr;  // the outgoing picture, drawn over the other
  FadeMode TransitionMode = FadeMode::Slide;

 protected:
  bool Build() override;
  void OnAnimationStep(double Progress) override;
  void OnAnimationEnd() override;
};
