// A shape as closed contours in device space, filled by the non-zero winding rule through FreeType's rasteriser.
#pragma once

#include <span>

#include "platform/base/Vector.h"
#include "platform/canvas/raster/FreeType.h"
#include "platform/canvas/raster/Mask.h"
#include "platform/canvas/raster/Painter.h"

class Outline {
 public:
  enum class Winding { Solid, Hole };

  // Every point that is added goes through Matrix.
  explicit Outline(const Transform& Matrix) : ToDevice(Matrix) {}

  void AddPolygon(std::span<const PointF> Corners);
  void AddRect(const RectF& Area, float CornerRadius = 0, Winding Kind = Winding::Solid);
  // Butt ends and round joins.
  void AddStroke(std::span<const PointF> Path, float Width);

  Rect Bounds() const { return Extent; }

  void Fill(const Painter& Target) const;
  Mask ToMask(const Rect& Area) const;

 private:
  void AddPoint(PointF Point, char Tag = FT_CURVE_TAG_ON);
  void CloseContour();
  void Rasterize(const Rect& Clip, FT_SpanFunc TakeSpans, const void* Context) const;

  Transform ToDevice;
  Vector<FT_Vector> Points;
  Vector<char> Tags;
  Vector<short> ContourEnds;
  Rect Extent;
  bool Failed = false;
};
