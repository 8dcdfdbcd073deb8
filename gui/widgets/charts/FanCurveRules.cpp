/*
 * Converts between plot units and whole degrees or percent, and moves one inner point of a curve
 * within its limits. A drag first passes through NearestWholePlace, whose result DragCurvePoint
 * then limits sideways, with AllowedX, and in height. Y grows downwards, so a higher duty is a
 * smaller Y, and every comparison of duties here reads the other way round.
 */
#include "gui/widgets/charts/FanCurveRules.h"

namespace {

constexpr INT32 FULL_SCALE = FAN_FULL_SCALE;  // degrees, and percent
constexpr INT32 GAP_DEGREES = 5;
constexpr UINTN LAST = FAN_CURVE_POINTS - 1;

// Index must be an inner point, as both neighbours are read. The outer points may be touched, but
// inner ones are kept GAP_DEGREES apart: with the left neighbour at 198, which is 40 degrees, a
// point dragged too close goes to the X of 45 degrees. The left limit is tested first and wins if
// both apply.
INT32 AllowedX(const FAN_CURVE& Curve, UINTN Index, INT32 X, INT32 PointWidth) {
  const INT32 Left = Curve.Temperature[Index - 1], Right = Curve.Temperature[Index + 1];
  const bool FirstInner = Index == 1, LastInner = Index == LAST - 1;
  const auto Beside = [](INT32 Neighbour, INT32 Degrees) { return XOfTemperature(TemperatureAt(Neighbour) + Degrees); };
  if (FirstInner ? X < Left : TemperatureAt(X) <= TemperatureAt(Left + PointWidth)) {
    return Beside(Left, FirstInner ? 0 : GAP_DEGREES);
  }
  if (LastInner ? X > Right : TemperatureAt(X + PointWidth) >= TemperatureAt(Right)) {
    return Beside(Right, LastInner ? 0 : -GAP_DEGREES);
  }
  return X;
}

}  // namespace

INT32 TemperatureAt(INT32 X) { return Rescale(X, FAN_PLOT_WIDTH, FULL_SCALE); }
INT32 DutyAt(INT32 Y) { return Rescale(FAN_PLOT_HEIGHT - Y, FAN_PLOT_HEIGHT, FULL_SCALE); }
INT32 XOfTemperature(INT32 Degrees) { return Rescale(Degrees, FULL_SCALE, FAN_PLOT_WIDTH); }
INT32 YOfDuty(INT32 Percent) { return Rescale(FULL_SCALE - Percent, FULL_SCALE, FAN_PLOT_HEIGHT); }

Point NearestWholePlace(const Plot& Area, Point InView) {
  const auto Distance = [](INT32 From, INT32 To) { return From > To ? From - To : To - From; };
  Point Best{XOfTemperature(0), YOfDuty(0)};
  // The axes are searched separately. The strict comparisons keep the lower value on a tie.
  for (INT32 Value = 1; Value <= FULL_SCALE; ++Value) {
    const Point Place{XOfTemperature(Value), YOfDuty(Value)};
    const Point Pixel = Area.ToView(Place), BestPixel = Area.ToView(Best);
    if (Distance(Pixel.X, InView.X) < Distance(BestPixel.X, InView.X)) Best.X = Place.X;
    if (Distance(Pixel.Y, InView.Y) < Distance(BestPixel.Y, InView.Y)) Best.Y = Place.Y;
  }
  return Best;
}

void DragCurvePoint(FAN_CURVE& Curve, UINTN Index, Point Wanted, INT32 PointWidth) {
  Curve.Temperature[Index] = std::clamp(AllowedX(Curve, Index, Wanted.X, PointWidth), 0, FAN_PLOT_WIDTH);
  const UINT32 InPlot = std::clamp(Wanted.Y, 0, FAN_PLOT_HEIGHT);
  // Duty[0] is the largest Y allowed and Duty[LAST] the smallest: with 200 and 20, a wanted 230
  // becomes 200 and a wanted 10 becomes 20.
  const UINT32 Y = std::max(std::min(InPlot, Curve.Duty[0]), Curve.Duty[LAST]);
  Curve.Duty[Index] = Y;
  // Earlier points may not be higher than this one, nor later ones lower. If point 2 goes down to
  // Y 150 while point 1 is at 100, point 1 moves to 150 as well.
  for (UINTN Other = 1; Other < LAST; ++Other) {
    Curve.Duty[Other] = Other < Index ? std::max(Curve.Duty[Other], Y) : std::min(Curve.Duty[Other], Y);
  }
}
