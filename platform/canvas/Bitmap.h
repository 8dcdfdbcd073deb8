// A picture in memory: rows of 32-bit pixels without padding, top row first.
#pragma once

#include <span>
#include <utility>

#include "platform/base/Pool.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/Geometry.h"

class Bitmap {
 public:
  static constexpr INT32 MAX_SIDE = 16384;

  Bitmap() = default;
  Bitmap(Bitmap&& Other) { *this = std::move(Other); }
  Bitmap& operator=(Bitmap&& Other);

  // A transparent bitmap. It is empty (false) when a side is not in 1 to MAX_SIDE or memory is short.
  static Bitmap Create(INT32 Width, INT32 Height);

  explicit operator bool() const { return Columns != 0; }
  INT32 Width() const { return Columns; }
  INT32 Height() const { return Rows; }
  Rect Bounds() const { return {0, 0, Columns, Rows}; }

  Pixel* Row(INT32 Y) { return Storage.Get() + static_cast<INTN>(Y) * Columns; }
  const Pixel* Row(INT32 Y) const { return Storage.Get() + static_cast<INTN>(Y) * Columns; }
  std::span<Pixel> Pixels() { return {Row(0), Row(Rows)}; }
  std::span<const Pixel> Pixels() const { return {Row(0), Row(Rows)}; }

  // A promise that no pixel is translucent: drawing such a bitmap copies its rows.
  bool IsOpaque() const { return Opaque; }
  void SetOpaque(bool Value) { Opaque = Value; }

  // Replaces every pixel; nothing is blended.
  void Erase(Argb Color = 0);

 private:
  PoolPtr<Pixel> Storage;
  INT32 Columns = 0, Rows = 0;
  bool Opaque = false;
};
