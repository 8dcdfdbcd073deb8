// A two-state switch: a track whose left half stands for checked, with a legend on each half.
#pragma once

#include "gui/core/text/TextLabel.h"
#include "gui/widgets/base/SetupItemWidget.h"

enum class SwitchStyle : UINT8 { NoLegends, OnOff, FanMode };

// It only asks for the other state; it changes when it is given a new value.
class CCheckBox : public CResponsiveWidget {
 public:
  CCheckBox();

  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  CView* GetFocusTarget() override { return Track; }

  void Activate() override;
  void UpdateAppearance() override;

  bool HandleKey(ORV_ACTION Action) override { return ActivateOnSelect(Action); }
  void OnClick(const PointerEvent& Event) override;
  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& Event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool Build() override;

 private:
  void ShowLegends();

  CView* Track = nullptr;
  CTextLabel* LeftLegend = nullptr;
  CTextLabel* RightLegend = nullptr;
  PerLook<Picture> CheckedPictures, UncheckedPictures;
  SwitchStyle Style = SwitchStyle::OnOff;
  bool Checked = false;
};
