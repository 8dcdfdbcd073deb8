#include "platform/canvas/Canvas.h"

#include <optional>

#include "platform/canvas/raster/Blend.h"
#include "platform/canvas/raster/Outline.h"

struct Canvas::ClipMask {
  Mask Coverage;
  ClipMask* Outer;
};

namespace {

constexpr float HAIRLINE_WIDTH = 1;
constexpr float PIXEL_CENTER = 0.5f;

// The device pixels of a rectangle whose edges all fall between pixels, and so need no anti-aliasing.
std::optional<Rect> WholePixels(const Transform& Matrix, const RectF& Area) {
  if (!Matrix.KeepsAxes()) return std::nullopt;
  const RectF Mapped = Matrix.MapBounds(Area);
  const Rect Pixels = Mapped.RoundedOut();
  return RectF{Pixels} == Mapped ? std::optional{Pixels} : std::nullopt;
}

// Maps From onto To.
Transform Stretch(const RectF& From, const RectF& To) {
  return Transform::Translation(To.Left, To.Top) *
         Transform::Scaling(To.Width() / From.Width(), To.Height() / From.Height()) *
         Transform::Translation(-From.Left, -From.Top);
}

// What a blurred shape needs of itself to be right inside the clip.
Rect BlurArea(const Rect& Shape, const Rect& Clip, INT32 Radius) {
  return Shape.Grown(Radius).Intersection(Clip.Grown(Radius));
}

}  // namespace

void Canvas::Restore(const DrawState& Earlier) {
  while (State.Shape != Earlier.Shape) PoolPtr<ClipMask>{std::exchange(State.Shape, State.Shape->Outer)}.Reset();
  State = Earlier;
}

void Canvas::Scale(float X, float Y) { State.Matrix = State.Matrix * Transform::Scaling(X, Y); }

void Canvas::Rotate(float Degrees, PointF Pivot) { State.Matrix = State.Matrix * Transform::Rotation(Degrees, Pivot); }

const Mask* Canvas::ClipShape() const { return State.Shape ? &State.Shape->Coverage : nullptr; }

void Canvas::ClipRect(const RectF& Area) {
  if (const auto Pixels = WholePixels(State.Matrix, Area); Pixels && !Area.Empty()) {
    State.Clip = State.Clip.Intersection(*Pixels);
    return;
  }
  Outline Shape{State.Matrix};
  Shape.AddRect(Area);
  ClipOutline(Shape);
}

void Canvas::ClipPolygon(std::span<const PointF> Corners) {
  Outline Shape{State.Matrix};
  Shape.AddPolygon(Corners);
  ClipOutline(Shape);
}

void Canvas::ClipOutline(const Outline& Shape) {
  auto Inner = MakePool<ClipMask>(ClipMask{Shape.ToMask(State.Clip.Intersection(Shape.Bounds())), State.Shape});
  if (!Inner || !Inner->Coverage) {
    State.Clip = {};
    return;
  }
  if (State.Shape) Inner->Coverage.Intersect(State.Shape->Coverage);
  State.Clip = Inner->Coverage.Bounds();
  State.Shape = Inner.Release();
}

template <class Drawing>
void Canvas::WithPainter(const Paint& Style, Drawing Draw) {
  if (Transform FromDevice; Style.Gradient.Radius > 0 && State.Matrix.Invert(FromDevice)) {
    const GradientShader Gradient{Style.Color, Style.Gradient, FromDevice};
    Draw(Painter{Target, State.Clip, ClipShape(), 0, &Gradient});
  } else {
    Draw(Painter{Target, State.Clip, ClipShape(), Premultiply(Style.Color)});
  }
}

void Canvas::DrawOutline(const Outline& Shape, const Paint& Style) {
  if (Style.BlurRadius > 0)
    return DrawBlurred(Shape.ToMask(BlurArea(Shape.Bounds(), State.Clip, Style.BlurRadius)), Style);
  WithPainter(Style, [&](const Painter& With) { Shape.Fill(With); });
}

void Canvas::DrawBlurred(Mask Coverage, const Paint& Style) {
  if (!Coverage || !Coverage.Blur(Style.BlurRadius, Style.Blur)) return;
  const Rect& Area = Coverage.Bounds();
  WithPainter(Style, [&](const Painter& With) { With.PaintCoverage(Area, Coverage.At(Area.Left, Area.Top)); });
}

void Canvas::Fill(Argb Color) { Painter{Target, State.Clip, ClipShape(), Premultiply(Color)}.PaintRect(State.Clip); }

void Canvas::FillRect(const RectF& Area, const Paint& Style, float CornerRadius) {
  if (Area.Empty()) return;
  if (const auto Pixels = WholePixels(State.Matrix, Area); Pixels && CornerRadius <= 0 && Style.BlurRadius <= 0) {
    return WithPainter(Style, [&](const Painter& With) { With.PaintRect(*Pixels); });
  }
  Outline Shape{State.Matrix};
  Shape.AddRect(Area, CornerRadius);
  DrawOutline(Shape, Style);
}

void Canvas::StrokeRect(const RectF& Area, const Paint& Style, float CornerRadius) {
  if (Area.Empty()) return;
  const bool IsHairline = Style.StrokeWidth <= 0;
  const float Half = (IsHairline ? HAIRLINE_WIDTH : Style.StrokeWidth) / 2, Shift = IsHairline ? PIXEL_CENTER : 0;
  Outline Shape{State.Matrix * Transform::Translation(Shift, Shift)};
  Shape.AddRect(Area.Grown(Half), CornerRadius > 0 ? CornerRadius + Half : 0);
  Shape.AddRect(Area.Grown(-Half), CornerRadius - Half, Outline::Winding::Hole);
  DrawOutline(Shape, Style);
}

void Canvas::DrawLine(PointF From, PointF To, const Paint& Style) { DrawPolyline(std::array{From, To}, Style); }

void Canvas::DrawPolyline(std::span<const PointF> Points, const Paint& Style) {
  const bool IsHairline = Style.StrokeWidth <= 0;
  PointF Shift;
  if (IsHairline) {
    // A level or upright line moves only sideways, so that it also ends between pixels.
    const auto Varies = [&](float PointF::*Coordinate) {
      return std::ranges::any_of(Points, [&](PointF Point) { return Point.*Coordinate != Points[0].*Coordinate; });
    };
    Shift = {Varies(&PointF::Y) ? PIXEL_CENTER : 0, Varies(&PointF::X) ? PIXEL_CENTER : 0};
  }
  Outline Shape{State.Matrix * Transform::Translation(Shift.X, Shift.Y)};
  Shape.AddStroke(Points, IsHairline ? HAIRLINE_WIDTH : Style.StrokeWidth);
  DrawOutline(Shape, Style);
}

void Canvas::DrawGlyph(const Glyph& Character, PointF Pen, const Paint& Style) {
  if (Character.Width == 0 || Character.Height == 0) return;
  if (!State.Matrix.IsTranslation()) return DrawTransformedGlyph(Character, Pen, Style);

  // Hinted glyphs are sharp only on whole pixels.
  const Rect Area =
      Rect::FromSize(RoundToPixel(Pen.X + State.Matrix.DX) + Character.Left,
                     RoundToPixel(Pen.Y + State.Matrix.DY) + Character.Top, Character.Width, Character.Height);
  if (Style.BlurRadius <= 0) {
    return WithPainter(Style, [&](const Painter& With) { With.PaintCoverage(Area, Character.Coverage); });
  }
  Mask Coverage{Area.Grown(Style.BlurRadius)};
  for (INT32 Y = 0; Coverage && Y < Character.Height; ++Y) {
    memcpy(Coverage.At(Area.Left, Area.Top + Y), Character.Coverage + Y * Character.Width, Character.Width);
  }
  DrawBlurred(std::move(Coverage), Style);
}

// Draws the glyph upright, with a blank margin for the filter, and then as a picture.
void Canvas::DrawTransformedGlyph(const Glyph& Character, PointF Pen, const Paint& Style) {
  const Rect Area = Rect::FromSize(Character.Left, Character.Top, Character.Width, Character.Height)
                        .Grown(std::max(Style.BlurRadius, 0) + 1);
  Bitmap Upright = Bitmap::Create(Area.Width(), Area.Height());
  Canvas UprightCanvas{Upright};
  UprightCanvas.State.Matrix = Transform::Translation(-Pen.X - Area.Left, -Pen.Y - Area.Top);
  UprightCanvas.DrawGlyph(Character, Pen, Style);
  DrawBitmap(Upright, Upright.Bounds(), Transform::Translation(Pen.X, Pen.Y).MapBounds(Area));
}

void Canvas::DrawBitmap(const Bitmap& Picture, INT32 X, INT32 Y, const BitmapPaint& Style) {
  DrawBitmap(Picture, Picture.Bounds(), Picture.Bounds().Moved(X, Y), Style);
}

void Canvas::DrawBitmap(const Bitmap& Picture, const Rect& Source, const RectF& Destination, const BitmapPaint& Style) {
  const Rect Present = Source.Intersection(Picture.Bounds());
  if (Present.Empty() || Destination.Empty() || Style.Alpha == 0) return;
  const Transform Placement = Stretch(Source, Destination), ToDevice = State.Matrix * Placement;
  const RectF Covered = Present == Source ? Destination : Placement.MapBounds(Present);
  const auto Pixels = WholePixels(State.Matrix, Covered);
  if (Pixels && ToDevice.IsTranslation() && !State.Shape && !Style.ColorMatrix) {
    return CopyPixels(Picture, Present, *Pixels, Style.Alpha);
  }

  Transform FromDevice;
  if (!ToDevice.Invert(FromDevice)) return;
  const PictureShader Samples{Picture, Present, FromDevice, Style.ColorMatrix};
  const Painter With{Target, State.Clip, ClipShape(), 0, &Samples, Style.Alpha};
  if (Pixels) return With.PaintRect(*Pixels);
  Outline Shape{State.Matrix};
  Shape.AddRect(Covered);
  Shape.Fill(With);
}

void Canvas::CopyPixels(const Bitmap& Picture, const Rect& Source, const Rect& Destination, UINT8 Alpha) {
  const INT32 ShiftX = Destination.Left - Source.Left, ShiftY = Destination.Top - Source.Top;
  const Rect Shown = Source.Moved(ShiftX, ShiftY).Intersection(State.Clip);
  for (INT32 Y = Shown.Top; Y < Shown.Bottom; ++Y) {
    Pixel* To = Target.Row(Y) + Shown.Left;
    const Pixel* From = Picture.Row(Y - ShiftY) + (Shown.Left - ShiftX);
    if (Picture.IsOpaque() && Alpha == ALPHA_OPAQUE) {
      CopyRow(To, Shown.Width(), From);
    } else {
      BlendPixels(To, Shown.Width(), From, Alpha);
    }
  }
}
