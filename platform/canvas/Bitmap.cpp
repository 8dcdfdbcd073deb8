#include "platform/canvas/Bitmap.h"

#include "platform/canvas/raster/Blend.h"

Bitmap& Bitmap::operator=(Bitmap&& Other) {
  Storage = std::move(Other.Storage);
  Columns = std::exchange(Other.Columns, 0);
  Rows = std::exchange(Other.Rows, 0);
  Opaque = std::exchange(Other.Opaque, false);
  return *this;
}

Bitmap Bitmap::Create(INT32 Width, INT32 Height) {
  Bitmap Result;
  if (Width <= 0 || Height <= 0 || Width > MAX_SIDE || Height > MAX_SIDE) return Result;
  Result.Storage = AllocArray<Pixel>(Width * Height);
  if (Result.Storage) {
    Result.Columns = Width;
    Result.Rows = Height;
  }
  return Result;
}

void Bitmap::Erase(Argb Color) { FillRow(Row(0), Columns * Rows, Premultiply(Color)); }
