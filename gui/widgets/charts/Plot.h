// Where a fan curve is drawn in its widget. Curves are kept in design units, whatever the screen.
#pragma once

#include "gui/core/view/View.h"
#include "gui/widgets/base/LayoutProperty.h"
#include "platform/canvas/Paint.h"
#include "platform/services/FanRecord.h"

constexpr Point PointOf(const FAN_CURVE& Curve, UINTN Index) {
  return {static_cast<INT32>(Curve.Temperature[Index]), static_cast<INT32>(Curve.Duty[Index])};
}

class Plot {
 public:
  // PlotX and PlotY: the margins of the plot in the view.
  void ApplyAttribute(const LayoutProperty& Property);

  Point ToView(Point InPlot) const;

  // Up the left edge, through all five points, and level to the right edge.
  void DrawCurve(Canvas& Target, const CView& View, const FAN_CURVE& Curve, const Paint& Style) const;
  // The first point is left out: the line runs level into the second, or along the bottom edge and up to it.
  void DrawManualCurve(Canvas& Target, const CView& View, const FAN_CURVE& Curve, bool StartAlongAxis,
                       const Paint& Style) const;

 private:
  void DrawThrough(Canvas& Target, const CView& View, Point Bend, const FAN_CURVE& Curve, UINTN FirstPoint,
                   const Paint& Style) const;

  Point Offset;
};
