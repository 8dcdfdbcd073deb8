// How much of each pixel of an area a shape covers: the form in which shapes are blurred and used as clips.
#pragma once

#include "platform/base/Pool.h"
#include "platform/canvas/Paint.h"

class Mask {
 public:
  // Covers nothing yet. False for an empty area or when memory is short.
  explicit Mask(const Rect& Area);

  explicit operator bool() const { return static_cast<bool>(Values); }
  const Rect& Bounds() const { return Extent; }
  UINT8* At(INT32 X, INT32 Y) const {
    return &Values[static_cast<INTN>(Y - Extent.Top) * Extent.Width() + (X - Extent.Left)];
  }

  // Other's bounds must contain this mask's.
  void Intersect(const Mask& Other);
  // Spreads the edges by Radius pixels; the bounds must already leave that room.
  bool Blur(INT32 Radius, BlurStyle Style);

 private:
  UINTN Size() const { return static_cast<UINTN>(Extent.Width()) * Extent.Height(); }

  Rect Extent;
  PoolPtr<UINT8> Values;
};
