/*
 * Gathers contours as points in FreeType's units and renders them with anti-aliasing into a
 * Painter or a Mask. The shapes map their corners to the device through AddPoint and end each
 * contour with CloseContour, while Extent grows to hold the points. A refused append sets Failed,
 * and Rasterize then draws nothing, so shapes can be added without a check after each. FreeType
 * hands the covered runs of a row to a callback, which reaches its target through the context
 * pointer.
 */
#include "platform/canvas/raster/Outline.h"

#include FT_OUTLINE_H

namespace {

// How far towards the corner the control points of a cubic quarter circle lie.
constexpr float QUARTER_CIRCLE = 0.5522848f;

}  // namespace

void Outline::AddPoint(PointF Point, char Tag) {
  const auto [X, Y] = ToDevice.Map(Point);
  // Takes in control points too, which bound their curve, so clipping to Extent loses nothing.
  Extent = Extent.Union(Rect::FromSize(FloorToPixel(X), FloorToPixel(Y), 1, 1));
  Failed |= Points.Size() >= FT_OUTLINE_POINTS_MAX || !Tags.Append(Tag) ||
            !Points.Append({RoundToPixel(X * SUBPIXELS), RoundToPixel(Y * SUBPIXELS)});
}

void Outline::CloseContour() { Failed |= !ContourEnds.Append(static_cast<short>(Points.Size() - 1)); }

void Outline::AddPolygon(std::span<const PointF> Corners) {
  if (Corners.empty()) return;
  for (const PointF Corner : Corners) AddPoint(Corner);
  CloseContour();
}

void Outline::AddRect(const RectF& Area, float CornerRadius, Winding Kind) {
  if (Area.Empty()) return;
  PointF Corners[] = {
      {Area.Left, Area.Top}, {Area.Right, Area.Top}, {Area.Right, Area.Bottom}, {Area.Left, Area.Bottom}};
  // Walks the corners the other way round, so that a hole cancels the winding of the shape around
  // it.
  if (Kind == Winding::Hole) std::swap(Corners[1], Corners[3]);
  // Arcs must not overlap: a 20 x 10 area limits a radius of 8 to 5.
  const float Radius = std::min({CornerRadius, Area.Width() / 2, Area.Height() / 2});
  if (Radius <= 0) return AddPolygon(Corners);

  constexpr UINTN Count = std::size(Corners);
  for (UINTN Index = 0; Index < Count; ++Index) {
    const PointF Corner = Corners[Index], Previous = Corners[(Index + Count - 1) % Count];
    const PointF Next = Corners[(Index + 1) % Count];
    // Neighbouring corners differ on one axis only, so the clamp moves along that edge and leaves
    // the other coordinate.
    const auto Towards = [&](PointF Other, float Distance) {
      return PointF{Corner.X + std::clamp(Other.X - Corner.X, -Distance, Distance),
                    Corner.Y + std::clamp(Other.Y - Corner.Y, -Distance, Distance)};
    };
    AddPoint(Towards(Previous, Radius));
    AddPoint(Towards(Previous, Radius * (1 - QUARTER_CIRCLE)), FT_CURVE_TAG_CUBIC);
    AddPoint(Towards(Next, Radius * (1 - QUARTER_CIRCLE)), FT_CURVE_TAG_CUBIC);
    AddPoint(Towards(Next, Radius));
  }
  CloseContour();
}

void Outline::AddStroke(std::span<const PointF> Path, float Width) {
  const float Half = Width / 2;
  for (UINTN Index = 1; Index < Path.size(); ++Index) {
    const PointF From = Path[Index - 1], To = Path[Index];
    const float DX = To.X - From.X, DY = To.Y - From.Y, Length = __builtin_sqrtf(DX * DX + DY * DY);
    // A repeated point has no direction, and would divide by zero below.
    if (Length == 0) continue;
    // (X, Y) is half the width at right angles to the segment: from (0, 0) to (10, 0) at width 4
    // it is (0, -2). Bands and joins wind the same way, so that overlaps do not cancel out.
    const float X = DY / Length * Half, Y = -DX / Length * Half;
    const PointF Band[] = {
        {From.X + X, From.Y + Y}, {To.X + X, To.Y + Y}, {To.X - X, To.Y - Y}, {From.X - X, From.Y - Y}};
    AddPolygon(Band);
    // On a thin line a join would only show as a dot.
    if (Index > 1 && Width > 1) AddRect(RectF{From.X, From.Y, From.X, From.Y}.Grown(Half), Half);
  }
}

void Outline::Rasterize(const Rect& Clip, FT_SpanFunc TakeSpans, const void* Context) const {
  const Rect Area = Clip.Intersection(Extent);
  FT_Library Library = FreeTypeLibrary();
  if (Failed || Area.Empty() || !Library) return;
  FT_Outline Shape{.n_contours = static_cast<short>(ContourEnds.Size()),
                   .n_points = static_cast<short>(Points.Size()),
                   .points = const_cast<FT_Vector*>(Points.Data()),
                   .tags = const_cast<char*>(Tags.Data()),
                   .contours = const_cast<short*>(ContourEnds.Data())};
  // DIRECT sends spans to the callback instead of a bitmap, and CLIP makes clip_box count, which
  // keeps At in ToMask within its area.
  FT_Raster_Params Request{.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP,
                           .gray_spans = TakeSpans,
                           .user = const_cast<void*>(Context),
                           .clip_box = {Area.Left, Area.Top, Area.Right, Area.Bottom}};
  LibraryGuard Guard;
  FT_Outline_Render(Library, &Shape, &Request);
}

void Outline::Fill(const Painter& Target) const {
  const auto PaintSpans = [](int Y, int Count, const FT_Span* Spans, void* Context) {
    for (const FT_Span& Span : std::span{Spans, Spans + Count}) {
      static_cast<const Painter*>(Context)->PaintRun(Span.x, Y, Span.len, Span.coverage);
    }
  };
  Rasterize(Target.Clip, PaintSpans, &Target);
}

Mask Outline::ToMask(const Rect& Area) const {
  const auto StoreSpans = [](int Y, int Count, const FT_Span* Spans, void* Context) {
    for (const FT_Span& Span : std::span{Spans, Spans + Count}) {
      memset(static_cast<const Mask*>(Context)->At(Span.x, Y), Span.coverage, Span.len);
    }
  };
  Mask Result{Area};
  // An outline that failed leaves a mask that covers nothing.
  if (Result) Rasterize(Area, StoreSpans, &Result);
  return Result;
}
