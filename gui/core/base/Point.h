// Positions and directions in whole screen pixels.
#pragma once

#include "platform/canvas/Geometry.h"

struct Point {
  INT32 X = 0, Y = 0;

  constexpr Point operator+(Point Other) const { return {X + Other.X, Y + Other.Y}; }
  constexpr Point operator-(Point Other) const { return {X - Other.X, Y - Other.Y}; }
  friend constexpr bool operator==(Point, Point) = default;
};

enum class Axis : UINT8 { Vertical, Horizontal };

// Value x To / From, to the nearest whole number. From is above 0.
constexpr INT32 Rescale(INT32 Value, INT32 From, INT32 To) {
  const INT64 Product = INT64{Value} * To;
  return static_cast<INT32>((2 * Product + (Product < 0 ? -From : From)) / (2 * INT64{From}));
}

// Progress 0 gives From and 1 gives To.
constexpr INT32 Interpolate(INT32 From, INT32 To, double Progress) {
  return static_cast<INT32>((To - From) * Progress + From);
}

constexpr Point Interpolate(Point From, Point To, double Progress) {
  return {Interpolate(From.X, To.X, Progress), Interpolate(From.Y, To.Y, Progress)};
}
