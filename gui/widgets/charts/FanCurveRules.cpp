#include "gui/widgets/charts/FanCurveRules.h"

namespace {

constexpr INT32 FULL_SCALE = 100;  // degrees, and percent
constexpr INT32 GAP_DEGREES = 5;
constexpr UINTN LAST = FAN_CURVE_POINTS - 1;

INT32 AllowedX(const FAN_CURVE& Curve, UINTN Index, INT32 X, INT32 PointWidth) {
  const INT32 Left = Curve.Temperature[Index - 1], Right = Curve.Temperature[Index + 1];
  const bool FirstInner = Index == 1, LastInner = Index == LAST - 1;
  const auto Beside = [](INT32 Neighbour, INT32 Degrees) {
    return Rescale(TemperatureAt(Neighbour) + Degrees, FULL_SCALE, FAN_PLOT_WIDTH);
  };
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

void DragCurvePoint(FAN_CURVE& Curve, UINTN Index, Point Wanted, INT32 PointWidth) {
  Curve.Temperature[Index] = std::clamp(AllowedX(Curve, Index, Wanted.X, PointWidth), 0, FAN_PLOT_WIDTH);
  const UINT32 InPlot = std::clamp(Wanted.Y, 0, FAN_PLOT_HEIGHT);
  const UINT32 Y = std::max(std::min(InPlot, Curve.Duty[0]), Curve.Duty[LAST]);
  Curve.Duty[Index] = Y;
  for (UINTN Other = 1; Other < LAST; ++Other) {
    Curve.Duty[Other] = Other < Index ? std::max(Curve.Duty[Other], Y) : std::min(Curve.Duty[Other], Y);
  }
}
