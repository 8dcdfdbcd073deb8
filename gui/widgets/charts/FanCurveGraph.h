// A picture of a fan's curve, or of a history of samples. It cannot be edited.
#pragma once

#include "gui/core/time/Timer.h"
#include "gui/widgets/base/SetupItemWidget.h"
#include "gui/widgets/charts/Plot.h"

enum class GraphMode : UINT8 { History, Curve };

struct GraphOptions {
  GraphMode Mode = GraphMode::History;
  UINT16 SampleMax = 0;  // the sample that reaches the top
};

class CFanCurveGraph final : public CSetupItemWidget {
 public:
  // GraphOptions, FanRecord, PlotX, PlotY, CurveColor, RefreshTicks. A history has one sample for each pixel of Width.
  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return View; }

  void SetRecord(const FanRecord& InPlot);
  // At the right; the oldest sample goes.
  void AppendSample(UINT16 Sample);

  bool HasDrawing() const override { return true; }
  void Draw(Canvas& Target) override;

 private:
  static constexpr Argb DEFAULT_CURVE_COLOR = 0xFFF2B700;

  void DrawCurve(Canvas& Target) const;
  void DrawHistory(Canvas& Target) const;

  GraphOptions Options;
  Vector<UINT16> Samples;
  FanRecord Record = {};
  Plot Area;
  Argb CurveColor = DEFAULT_CURVE_COLOR;
  CTimer RefreshTimer{[this] { Report({.Code = WIDGET_EVENT_TIMER}); }};
};
