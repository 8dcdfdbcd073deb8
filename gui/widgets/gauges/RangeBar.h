// A level bar on a track. The background colour is the track's, the accent colour the bar's.
#pragma once

#include "gui/widgets/base/SetupItemWidget.h"

class CRangeBar : public CSetupItemWidget {
 public:
  // A percentage.
  void SetValue(TypedValue NewValue) override { SetValue(std::move(NewValue), 0); }
  // Scale is the value that fills the track; 0 counts as 100.
  void SetValue(TypedValue NewValue, UINT32 Scale);
  CView* GetFocusTarget() override { return View; }
  void SetState(WidgetState NewState) override;
  void UpdateAppearance() override;

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool Build() override;

 private:
  CView* Bar = nullptr;
  INT32 Percent = 0;
};
