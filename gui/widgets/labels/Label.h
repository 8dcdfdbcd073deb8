// The text control: it shows its value, and may size its view to it.
#pragma once

#include "gui/core/text/TextLabel.h"
#include "gui/widgets/base/SetupItemWidget.h"

class CLabel : public CResponsiveWidget {
 public:
  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  CView* GetFocusTarget() override { return TextLabel->GetView(); }
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& Event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  CTextLabel* TextLabel = nullptr;
  INT32 MinimumHeight = 0;  // of a label that has a text

 protected:
  bool Build() override;

 private:
  void ShowText(TextView Text);
  void FitViewToText();
};
