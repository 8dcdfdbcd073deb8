// A round dial from 0 to 900: a numbered scale, two needle pictures and the value as text.
#pragma once

#include "gui/core/text/TextLabel.h"
#include "gui/widgets/base/SetupItemWidget.h"

// The major ticks take the accent colour; the other ticks, the numbers and the value take the text colour.
class CGraph : public CSetupItemWidget {
 public:
  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  CView* GetFocusTarget() override { return View; }

  bool HasDrawing() const override { return true; }
  void Draw(Canvas& Target) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  CView* NeedleView = nullptr;  // the pictures point upwards
  CView* SecondNeedleView = nullptr;
  CTextLabel* ValueLabel = nullptr;

 protected:
  bool Build() override;

 private:
  void DrawTick(Canvas& Target, INT32 Offset) const;
  void DrawNumber(Canvas& Target, INT32 Number, float Baseline) const;

  INT32 StartAngle = 0, EndAngle = 0;  // clockwise from three o'clock
};
