/*
 * Shows one value in two ways, as the turn of two needle views and as a text label, over a scale
 * drawn tick by tick. Build makes the three children, ApplyAttributes takes the pictures and the
 * two angles, and SetValue turns the value into a rotation. Draw, DrawTick and DrawNumber work
 * from the same two angles, which keeps needles and scale in agreement. ApplyAttributes does not
 * turn the needles again, so the angles must be set before the value.
 */
#include "gui/widgets/gauges/Graph.h"

#include "gui/core/text/TextMeasure.h"
#include "gui/port/FontFiles.h"
#include "gui/widgets/labels/Caption.h"
#include "platform/canvas/Canvas.h"

namespace {

constexpr INT32 FULL_SCALE = 900;
constexpr INT32 QUARTER_TURN = 90, FULL_TURN = 360;
constexpr INT32 MAJOR_STEP = 30, MINOR_STEP = 6;  // in degrees

struct Tick {
  float Width, Length;
};
constexpr Tick MAJOR_TICK{3, 8}, MINOR_TICK{2, 5};
constexpr Argb MAJOR_TICK_COLOR = 0xFFD06515;

// Fractions of the view's height: the diameter of the scale, and the top of the value.
constexpr float DIAL_RATIO = 0.8f, VALUE_TOP = 0.57f;
constexpr INT32 VALUE_FONT_SIZE = 18, NUMBER_FONT_SIZE = 10;
constexpr float NUMBER_DISTANCE = 20;  // from a tick's end to the baseline

}  // namespace

bool CGraph::Build() {
  if (!CSetupItemWidget::Build()) return false;
  NeedleView = CView::Create(ContentView);
  SecondNeedleView = CView::Create(ContentView);
  ValueLabel = MakeCaption(ContentView);
  // The other methods use these pointers without a check, so a missing child has to fail the build
  // here.
  if (!NeedleView || !SecondNeedleView || !ValueLabel) return false;
  ValueLabel->Restyle().FontSize = VALUE_FONT_SIZE;
  ValueLabel->GetView()->SetFitToChildren(true);
  ValueLabel->GetView()->SetHAlign(Alignment::Center);
  AccentColor = MAJOR_TICK_COLOR;
  return true;
}

void CGraph::ApplyAttributes(AttributeList List) {
  CSetupItemWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    const Picture Given{.File = Property.Guid()};
    if (Property.Id == Attribute::DialFile) View->ShowPicture(Given);
    if (Property.Id == Attribute::NeedleFile) NeedleView->ShowPicture(Given);
    if (Property.Id == Attribute::SecondNeedleFile) SecondNeedleView->ShowPicture(Given);
    if (Property.Id == Attribute::StartAngle) StartAngle = Property.Int();
    if (Property.Id == Attribute::EndAngle) EndAngle = Property.Int();
  }
  SetTextColor(*ValueLabel, TextColors.Normal);
  if (!Value) ValueLabel->SetText(u"0");
  // The ticks are drawn from the angles and colours, so a change of these needs a repaint.
  View->Invalidate();
}

void CGraph::SetValue(TypedValue NewValue) {
  CSetupItemWidget::SetValue(std::move(NewValue));
  // The angles count from three o'clock but the pictures point upwards, hence the quarter turn.
  // With angles 135 and 405, a value of 450 gives 270 * 450 / 900 + 135 + 90 = 360: upright,
  // halfway along the scale.
  const INT32 Angle = (EndAngle - StartAngle) * Value.As<UINT16>() / FULL_SCALE + StartAngle + QUARTER_TURN;
  for (CView* Needle : {NeedleView, SecondNeedleView}) Needle->SetRotation(Angle);

  const auto Format = QuestionData && IsSignedKind(ValueKind) ? QuestionData->Format : DisplayFormat::SignedDecimal;
  ValueLabel->SetText(ViewOf(IntegerToText(ReadInteger(Value, ValueKind).value_or(Value.As<UINT16>()), Format)));
}

// Each tick is drawn at the top, on a canvas that is turned to its place.
void CGraph::Draw(Canvas& Target) {
  const PointF Centre{static_cast<float>(View->GetWidth() / 2), static_cast<float>(View->GetHeight() / 2)};
  for (INT32 Angle = StartAngle; Angle <= EndAngle; Angle += MINOR_STEP) {
    // The angle below is absolute, so each turn must start from the unturned canvas; without the
    // saved state the turns would add up.
    const auto Saved = Target.Save();
    Target.Rotate(Angle + QUARTER_TURN, Centre);
    DrawTick(Target, Angle - StartAngle);
  }
}

void CGraph::DrawTick(Canvas& Target, INT32 Offset) const {
  const bool Major = Offset % MAJOR_STEP == 0;
  const Tick Shape = Major ? MAJOR_TICK : MINOR_TICK;
  const float X = View->GetWidth() / 2, Top = View->GetHeight() * (1 - DIAL_RATIO) / 2;
  const Paint Stroke{.Color = Major ? AccentColor : TextColors.Normal, .StrokeWidth = Shape.Width};
  Target.DrawLine({X, Top}, {X, Top + Shape.Length}, Stroke);

  if (!Major || Offset == FULL_TURN) return;  // that number would cover the first
  // Offset 0 is answered without the division, whose divisor is 0 when both angles are equal. On a
  // scale of 270 degrees, offset 30 gives 900 * 30 / 270 = 100.
  const INT32 Number = Offset == 0 ? 0 : FULL_SCALE * Offset / (EndAngle - StartAngle);
  DrawNumber(Target, Number, Top + Shape.Length + NUMBER_DISTANCE);
}

void CGraph::DrawNumber(Canvas& Target, INT32 Number, float Baseline) const {
  const PoolString Digits = IntegerToText(Number, DisplayFormat::SignedDecimal);
  const TextFont Font{FindTypeface(FontGuid), NUMBER_FONT_SIZE};
  // Half of the width left over goes on either side. The canvas is still turned for the tick, so
  // the number leans with it.
  const float Left = (View->GetWidth() - MeasureText(ViewOf(Digits), Font)) / 2;
  for (GlyphWalker Walker{ViewOf(Digits), Font}; Walker.Next();) {
    Target.DrawGlyph(*Walker.Shape, {Left + Walker.Left, Baseline}, {.Color = TextColors.Normal});
  }
}

void CGraph::OnWidthChanged() {
  CSetupItemWidget::OnWidthChanged();
  for (CView* Needle : {NeedleView, SecondNeedleView}) {
    Needle->SetWidth(GetInnerWidth());
    // The pivot has to follow the size, or the needles would no longer turn about the middle.
    Needle->SetPivotX(GetInnerWidth() / 2);
  }
}

void CGraph::OnHeightChanged() {
  CSetupItemWidget::OnHeightChanged();
  for (CView* Needle : {NeedleView, SecondNeedleView}) {
    Needle->SetHeight(GetInnerHeight());
    Needle->SetPivotY(GetInnerHeight() / 2);
  }
  ValueLabel->GetView()->SetY(static_cast<INT32>(GetInnerHeight() * VALUE_TOP));
}
