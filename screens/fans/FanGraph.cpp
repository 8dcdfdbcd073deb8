/*
 * Scales fan curves to positions on a graph and back, flipping the vertical axis because a graph
 * counts down from its top edge.
 */
#include "screens/fans/FanGraph.h"

#include <algorithm>

#include "screens/fans/FanSettings.h"

namespace {

constexpr UINT32 FULL_SCALE = 100;  // degrees, and percent

}  // namespace

FAN_CURVE ScaleCurveToGraph(const FAN_CURVE& Curve, GRAPH_SIZE Graph) {
  FAN_CURVE Points;
  for (UINTN Index = 0; Index < FAN_CURVE_POINTS; ++Index) {
    const UINT32 Degrees = std::min(Curve.Temperature[Index], FULL_SCALE);
    // On a graph 300 wide and 200 high, 40 degrees and 70 percent land at 300 * 40 / 100 = 120
    // across and 200 * 30 / 100 = 60 down.
    Points.Temperature[Index] = DivideRounded(Graph.Width * Degrees, FULL_SCALE);
    Points.Duty[Index] = DivideRounded(Graph.Height * (FULL_SCALE - DutyToPercent(Curve.Duty[Index])), FULL_SCALE);
  }
  return Points;
}

FAN_CURVE ScaleGraphToCurve(const FAN_CURVE& Points, GRAPH_SIZE Graph) {
  FAN_CURVE Curve;
  for (UINTN Index = 0; Index < FAN_CURVE_POINTS; ++Index) {
    Curve.Temperature[Index] = DivideRounded(Points.Temperature[Index] * FULL_SCALE, Graph.Width);
    // A point must not lie below the graph, as the unsigned subtraction would wrap.
    Curve.Duty[Index] = PercentToDuty(DivideRounded((Graph.Height - Points.Duty[Index]) * FULL_SCALE, Graph.Height));
  }
  return Curve;
}

FanRecord ScaleRecordToGraph(FanRecord Record, GRAPH_SIZE Graph) {
  for (FAN_CURVE* Curve : {&Record.Standard, &Record.Turbo, &Record.Silent, &Record.FullSpeed, &Record.Manual})
    *Curve = ScaleCurveToGraph(*Curve, Graph);
  return Record;
}
