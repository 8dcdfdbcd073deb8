/*
 * Paints either a fan curve or a scrolling history of samples, whichever mode the options select.
 * The attributes and SetRecord supply what is drawn, AppendSample moves the history on, and all
 * three invalidate the view so that it is painted again with the new data. The length of the
 * history is fixed by the Width attribute, so no samples are held before that has arrived.
 */
#include "gui/widgets/charts/FanCurveGraph.h"

#include "artwork/Containers.h"
#include "platform/canvas/Canvas.h"

namespace {

constexpr Argb HISTORY_LINE_COLOR = 0x77FFFFFF;

}  // namespace

void CFanCurveGraph::ApplyAttributes(AttributeList List) {
  CSetupItemWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    Area.ApplyAttribute(Property);
    // A negative width counts as zero. If the resize fails the history is emptied, and an empty
    // history is neither extended nor drawn.
    if (Property.Id == Attribute::Width && !Samples.Resize(std::max(Property.Int(), 0))) Samples.Clear();
    if (Property.Id == Attribute::GraphOptions) Options = *Property.Record<GraphOptions>();
    if (Property.Id == Attribute::FanRecord) Record = *Property.Record<FanRecord>();
    if (Property.Id == Attribute::CurveColor) CurveColor = Property.Color();
    if (Property.Id == Attribute::RefreshTicks) RefreshTimer.Start(Property.Int());
  }
  View->SetShowImage(true);
  View->Invalidate();
}

void CFanCurveGraph::SetRecord(const FanRecord& InPlot) {
  Record = InPlot;
  View->Invalidate();
}

void CFanCurveGraph::AppendSample(UINT16 Sample) {
  if (Samples.Empty()) return;
  // The ranges overlap, which std::copy permits because the destination begins before the source.
  // With a single sample nothing is copied and it is simply replaced.
  std::copy(Samples.begin() + 1, Samples.end(), Samples.begin());
  Samples.Last() = Sample;
  View->Invalidate();
}

void CFanCurveGraph::Draw(Canvas& Target) {
  CSetupItemWidget::Draw(Target);
  Options.Mode == GraphMode::Curve ? DrawCurve(Target) : DrawHistory(Target);
}

// A manual curve has no first point of its own: it starts level with the second.
void CFanCurveGraph::DrawCurve(Canvas& Target) const {
  // This is a copy, so levelling the first point below leaves Record as it was.
  FAN_CURVE Curve = Record.GetCurve(Record.Profile);
  if (Record.Profile == FAN_PROFILE::Manual) Curve.Duty[0] = Curve.Duty[1];
  Area.DrawCurve(Target, *View, Curve, {.Color = CurveColor});
}

void CFanCurveGraph::DrawHistory(Canvas& Target) const {
  const UINTN Count = Samples.Size();
  Vector<PointF> Outline;  // the samples, then the two bottom corners
  // A zero SampleMax would be a divisor in the loop below.
  if (Count == 0 || Options.SampleMax == 0 || !Outline.Resize(Count + 2)) return;
  const INT32 Height = View->GetHeight();
  for (UINTN Index = 0; Index < Count; ++Index) {
    // Multiplying first keeps the precision of the integer division: at height 100 and SampleMax
    // 200, a sample of 50 gives 100 - 100 * 50 / 200 = 75. A sample above SampleMax lands above
    // the top edge.
    const INT32 Y = Height - Height * Samples[Index] / Options.SampleMax;
    Outline[Index] = {static_cast<float>(Index), static_cast<float>(Y)};
  }
  Outline[Count] = {Outline[Count - 1].X, static_cast<float>(Height)};
  Outline[Count + 1] = {0, static_cast<float>(Height)};

  if (const Bitmap* Fill = Picture{PICTURE_HISTORY_FILL, Pictures.Normal.Package}.Load()) {
    const auto Saved = Target.Save();
    Target.ClipPolygon(Outline.Span());
    Target.DrawBitmap(*Fill, Fill->Bounds(), Rect{0, 0, View->GetWidth(), Height});
  }
  // Only the samples are stroked. The two corners serve the fill alone.
  Target.DrawPolyline(Outline.Span().first(Count), {.Color = HISTORY_LINE_COLOR});
}
