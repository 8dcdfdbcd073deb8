/*
 * Scales curve points from design units to pixels of the view and strokes them as one polyline.
 * Both public drawing methods only choose the bend near the left edge and the first point to use,
 * and leave the rest to DrawThrough. Offset serves as the margin on opposite sides alike.
 */
#include "gui/widgets/charts/Plot.h"

#include "gui/core/render/Display.h"
#include "platform/canvas/Canvas.h"

void Plot::ApplyAttribute(const LayoutProperty& Property) {
  if (Property.Id == Attribute::PlotX) Offset.X = Property.Int();
  if (Property.Id == Attribute::PlotY) Offset.Y = Property.Int();
}

Point Plot::ToView(Point InPlot) const { return Offset + Point{ScaleX(InPlot.X), ScaleY(InPlot.Y)}; }

void Plot::DrawCurve(Canvas& Target, const CView& View, const FAN_CURVE& Curve, const Paint& Style) const {
  DrawThrough(Target, View, {Offset.X, ToView(PointOf(Curve, 0)).Y}, Curve, 0, Style);
}

void Plot::DrawManualCurve(Canvas& Target, const CView& View, const FAN_CURVE& Curve, bool StartAlongAxis,
                           const Paint& Style) const {
  const Point Second = ToView(PointOf(Curve, 1));
  // With StartAlongAxis the bend lies on the bottom edge right below the second point, so the line
  // then rises vertically.
  const Point Bend = StartAlongAxis ? Point{Second.X, View.GetHeight() - Offset.Y} : Point{Offset.X, Second.Y};
  DrawThrough(Target, View, Bend, Curve, 1, Style);
}

void Plot::DrawThrough(Canvas& Target, const CView& View, Point Bend, const FAN_CURVE& Curve, UINTN FirstPoint,
                       const Paint& Style) const {
  // The three extra places are for the bottom left corner, the bend and the right end.
  std::array<PointF, FAN_CURVE_POINTS + 3> Line;
  UINTN Count = 0;
  const auto Add = [&](Point Where) { Line[Count++] = {static_cast<float>(Where.X), static_cast<float>(Where.Y)}; };
  Add({Offset.X, View.GetHeight() - Offset.Y});
  Add(Bend);
  for (UINTN Index = FirstPoint; Index < FAN_CURVE_POINTS; ++Index) Add(ToView(PointOf(Curve, Index)));
  Add({View.GetWidth() - Offset.X, ToView(PointOf(Curve, FAN_CURVE_POINTS - 1)).Y});
  // A manual curve fills one place less, so only the part that was written is passed on.
  Target.DrawPolyline(std::span{Line}.first(Count), Style);
}
