// Draws into a bitmap, through a transform and a clip. Everything is anti-aliased and blended over what is there.
// An operation that cannot get its working memory draws nothing.
#pragma once

#include <span>

#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Paint.h"
#include "platform/canvas/Typeface.h"

class Mask;
class Outline;

class Canvas {
  struct ClipMask;
  struct DrawState {
    Transform Matrix;
    Rect Clip;
    ClipMask* Shape = nullptr;  // narrows Clip further
  };

 public:
  // Puts the transform and the clip back as they were when it goes out of scope.
  class [[nodiscard]] Saved {
   public:
    explicit Saved(Canvas& Target) : Owner(Target), State(Target.State) {}
    Saved(const Saved&) = delete;
    ~Saved() { Owner.Restore(State); }

   private:
    Canvas& Owner;
    DrawState State;
  };

  // Costs nothing: make one where it is needed. The bitmap must outlive it.
  explicit Canvas(Bitmap& Destination) : Target(Destination), State{{}, Destination.Bounds()} {}
  Canvas(const Canvas&) = delete;
  ~Canvas() { Restore({}); }

  Saved Save() { return Saved{*this}; }
  void Scale(float X, float Y);
  void Rotate(float Degrees, PointF Pivot);  // clockwise
  void ClipRect(const RectF& Area);
  void ClipPolygon(std::span<const PointF> Corners);

  // Covers the whole clip.
  void Fill(Argb Color);
  // A radius of 0 or less gives square corners.
  void FillRect(const RectF& Area, const Paint& Style, float CornerRadius = 0);
  // The stroke is centred on the rectangle's edge.
  void StrokeRect(const RectF& Area, const Paint& Style, float CornerRadius = 0);
  void DrawLine(PointF From, PointF To, const Paint& Style);
  void DrawPolyline(std::span<const PointF> Points, const Paint& Style);
  // Pen is on the baseline.
  void DrawGlyph(const Glyph& Character, PointF Pen, const Paint& Style);

  void DrawBitmap(const Bitmap& Picture, INT32 X, INT32 Y, const BitmapPaint& Style = {});
  // Stretches the Source area of the picture over Destination.
  void DrawBitmap(const Bitmap& Picture, const Rect& Source, const RectF& Destination, const BitmapPaint& Style = {});

 private:
  void Restore(const DrawState& Earlier);
  void ClipOutline(const Outline& Shape);
  void DrawOutline(const Outline& Shape, const Paint& Style);
  void DrawBlurred(Mask Coverage, const Paint& Style);
  void DrawTransformedGlyph(const Glyph& Character, PointF Pen, const Paint& Style);
  void CopyPixels(const Bitmap& Picture, const Rect& Source, const Rect& Destination, UINT8 Alpha);
  // Hands Draw a painter with the colour or gradient of Style.
  template <class Drawing>
  void WithPainter(const Paint& Style, Drawing Draw);
  const Mask* ClipShape() const;

  Bitmap& Target;
  DrawState State;
};
