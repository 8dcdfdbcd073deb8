#include "platform/canvas/Geometry.h"

#include <numbers>

namespace {

constexpr INT32 COORDINATE_LIMIT = 1 << 24;
constexpr float QUARTER_TURN = 90;
constexpr INT32 SERIES_TERMS = 10;

// Cosine in X and sine in Y, exact at the quarter turns so that those keep the axes. The firmware has no libm.
PointF UnitVector(float Degrees) {
  const INT32 Quarters = RoundToPixel(Degrees / QUARTER_TURN);
  const float Radians = (Degrees - Quarters * QUARTER_TURN) * std::numbers::pi_v<float> / (2 * QUARTER_TURN);
  PointF Sum, Term{1, 0};
  for (INT32 Order = 1; Order <= SERIES_TERMS; ++Order) {
    Sum = {Sum.X + Term.X, Sum.Y + Term.Y};
    Term = {-Term.Y * Radians / Order, Term.X * Radians / Order};
  }
  for (INT32 Turn = Quarters & 3; Turn > 0; --Turn) Sum = {-Sum.Y, Sum.X};
  return Sum;
}

}  // namespace

INT32 FloorToPixel(float Value) {
  if (!(Value > -COORDINATE_LIMIT)) return -COORDINATE_LIMIT;
  if (Value > COORDINATE_LIMIT) return COORDINATE_LIMIT;
  const auto Truncated = static_cast<INT32>(Value);
  return Truncated - (Value < Truncated);
}

Rect RectF::RoundedOut() const {
  return {FloorToPixel(Left), FloorToPixel(Top), -FloorToPixel(-Right), -FloorToPixel(-Bottom)};
}

Transform Transform::Rotation(float Degrees, PointF Pivot) {
  const auto [Cosine, Sine] = UnitVector(Degrees);
  return Translation(Pivot.X, Pivot.Y) * Transform{Cosine, -Sine, 0, Sine, Cosine, 0} * Translation(-Pivot.X, -Pivot.Y);
}

RectF Transform::MapBounds(const RectF& Area) const {
  const PointF A = Map({Area.Left, Area.Top}), B = Map({Area.Right, Area.Top});
  const PointF C = Map({Area.Right, Area.Bottom}), D = Map({Area.Left, Area.Bottom});
  return {std::min({A.X, B.X, C.X, D.X}), std::min({A.Y, B.Y, C.Y, D.Y}), std::max({A.X, B.X, C.X, D.X}),
          std::max({A.Y, B.Y, C.Y, D.Y})};
}

bool Transform::Invert(Transform& Inverse) const {
  const float Determinant = XX * YY - XY * YX;
  if (Determinant == 0) return false;
  Inverse =
      Transform{YY / Determinant, -XY / Determinant, 0, -YX / Determinant, XX / Determinant, 0} * Translation(-DX, -DY);
  return true;
}

Transform Transform::operator*(const Transform& Inner) const {
  const PointF Origin = Map({Inner.DX, Inner.DY});
  return {XX * Inner.XX + XY * Inner.YX, XX * Inner.XY + XY * Inner.YY, Origin.X,
          YX * Inner.XX + YY * Inner.YX, YX * Inner.XY + YY * Inner.YY, Origin.Y};
}
