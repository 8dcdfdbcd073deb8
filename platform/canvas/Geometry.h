// Points, rectangles and affine transforms. Y grows downwards; right and bottom edges are exclusive.
#pragma once

#include <algorithm>

#include "platform/uefi/Base.h"

struct PointF {
  float X = 0, Y = 0;
};

// A rectangle of whole pixels.
struct Rect {
  INT32 Left = 0, Top = 0, Right = 0, Bottom = 0;

  static constexpr Rect FromSize(INT32 X, INT32 Y, INT32 Width, INT32 Height) { return {X, Y, X + Width, Y + Height}; }

  constexpr INT32 Width() const { return Right - Left; }
  constexpr INT32 Height() const { return Bottom - Top; }
  constexpr bool Empty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(INT32 X, INT32 Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
  constexpr bool Contains(const Rect& Other) const { return !Other.Empty() && Intersection(Other) == Other; }
  constexpr bool Intersects(const Rect& Other) const { return !Intersection(Other).Empty(); }
  constexpr Rect Moved(INT32 X, INT32 Y) const { return {Left + X, Top + Y, Right + X, Bottom + Y}; }
  constexpr Rect Grown(INT32 By) const { return {Left - By, Top - By, Right + By, Bottom + By}; }

  // All zero when the two do not overlap.
  constexpr Rect Intersection(const Rect& Other) const {
    const Rect Common{std::max(Left, Other.Left), std::max(Top, Other.Top), std::min(Right, Other.Right),
                      std::min(Bottom, Other.Bottom)};
    return Common.Empty() ? Rect{} : Common;
  }

  // The smallest rectangle around both; an empty one adds nothing.
  constexpr Rect Union(const Rect& Other) const {
    if (Empty() || Other.Empty()) return Empty() ? Other : *this;
    return {std::min(Left, Other.Left), std::min(Top, Other.Top), std::max(Right, Other.Right),
            std::max(Bottom, Other.Bottom)};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct RectF {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;

  constexpr RectF() = default;
  constexpr RectF(float L, float T, float R, float B) : Left(L), Top(T), Right(R), Bottom(B) {}
  constexpr RectF(const Rect& Pixels) : RectF(Pixels.Left, Pixels.Top, Pixels.Right, Pixels.Bottom) {}

  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  constexpr bool Empty() const { return !(Right > Left && Bottom > Top); }
  constexpr RectF Grown(float By) const { return {Left - By, Top - By, Right + By, Bottom + By}; }

  // Every pixel that the rectangle touches.
  Rect RoundedOut() const;

  friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

// x' = XX * x + XY * y + DX,  y' = YX * x + YY * y + DY
struct Transform {
  float XX = 1, XY = 0, DX = 0;
  float YX = 0, YY = 1, DY = 0;

  static constexpr Transform Translation(float X, float Y) { return {1, 0, X, 0, 1, Y}; }
  static constexpr Transform Scaling(float X, float Y) { return {X, 0, 0, 0, Y, 0}; }
  // Clockwise on the screen.
  static Transform Rotation(float Degrees, PointF Pivot);

  constexpr bool KeepsAxes() const { return XY == 0 && YX == 0; }
  constexpr bool IsTranslation() const { return KeepsAxes() && XX == 1 && YY == 1; }
  constexpr PointF Map(PointF P) const { return {XX * P.X + XY * P.Y + DX, YX * P.X + YY * P.Y + DY}; }
  // The bounding box of the mapped rectangle.
  RectF MapBounds(const RectF& Area) const;
  // False when the transform flattens the plane.
  bool Invert(Transform& Inverse) const;

  // The transform that applies Inner first.
  Transform operator*(const Transform& Inner) const;
};

// Floor and nearest whole number, held to a range in which sums and differences of coordinates cannot overflow.
INT32 FloorToPixel(float Value);
inline INT32 RoundToPixel(float Value) { return FloorToPixel(Value + 0.5f); }
