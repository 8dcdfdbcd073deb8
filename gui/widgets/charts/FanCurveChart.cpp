#include "gui/widgets/charts/FanCurveChart.h"

#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "gui/core/Desktop.h"
#include "gui/core/Tooltip.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/charts/FanCurveRules.h"
#include "gui/widgets/layouts/DragSortLayout.h"
#include "strings/FanChart.h"

namespace {

constexpr Argb PRESET_COLOR = 0xFFF2B700, SAVED_COLOR = 0xFFCCCCCC, LIVE_COLOR = 0xFFFF0000;
constexpr float CURVE_WIDTH = 2;

constexpr Point TOOLTIP_ROOM{115, 57};  // needed between the pointer and the screen's edges
constexpr INT32 TOOLTIP_BELOW_POINTER = 32, TOOLTIP_WIDTH = 152;
constexpr UINTN TOOLTIP_LENGTH = 100;

constexpr bool IsInner(UINTN Index) { return Index > 0 && Index < FAN_CURVE_POINTS - 1; }

Point HalfSizeOf(const CView& View) { return {View.GetWidth() / 2, View.GetHeight() / 2}; }

}  // namespace

// Every move of a point lays its parent out, which is how the chart follows a drag.
class CFanCurveChart::CFanCurveLayout final : public CLayout {
 public:
  explicit CFanCurveLayout(CFanCurveChart& Owner) : Chart(Owner) {}

  void Layout(CView& /*Container*/) override { Chart.PlacePoints(); }
  void ChildAdded(CView& /*Container*/, CView& Child) override {
    SetDraggable(Child, true);
    Child.SetVisible(false);
  }
  void ChildRemoved(CView& /*Container*/, CView& Child) override { SetDraggable(Child, false); }

 private:
  CFanCurveChart& Chart;
};

bool CFanCurveChart::Build() { return CItemsPanel::Build() && ItemsView->MakeLayout<CFanCurveLayout>(*this); }

void CFanCurveChart::OnViewDied() {
  CItemsPanel::OnViewDied();
  HideTooltip();
}

void CFanCurveChart::ApplyAttributes(AttributeList List) {
  CItemsPanel::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    Area.ApplyAttribute(Property);
    if (Property.Id == Attribute::CurveColor) CurveColor = Property.Color();
    if (Property.Id == Attribute::FanRecord) {
      Record = *Property.Record<FanRecord>();
      StartAlongAxis = Record.FanOff;
      Points = Record.Manual;
    }
  }
  ItemsView->Relayout();
}

void CFanCurveChart::SetEditMode(FAN_PROFILE Mode) {
  EditMode = Mode;
  for (CView& Handle : ItemsView->Children()) Handle.SetVisible(true);  // the layout hides those not to be dragged
  ItemsView->Relayout();
}

void CFanCurveChart::SetPointPositions(const FAN_CURVE& Curve) {
  Points = Curve;
  ItemsView->Relayout();
}

void CFanCurveChart::SavePoints() {
  Record.Manual = Points;
  Record.FanOff = StartAlongAxis;
  if (EditMode == FAN_PROFILE::Manual) Modified = false;
  View->Invalidate();
}

void CFanCurveChart::RestorePoints() {
  if (EditMode != FAN_PROFILE::Manual) return;
  SetPointPositions(Record.Manual);
  SavePoints();
}

void CFanCurveChart::Draw(Canvas& Target) {
  CItemsPanel::Draw(Target);
  if (!ItemsView->GetFirstChild()) return;
  const auto Pen = [](Argb Given, Argb Default) {
    return Paint{.Color = Given != 0 ? Given : Default, .StrokeWidth = CURVE_WIDTH};
  };
  if (EditMode != FAN_PROFILE::Manual) {
    return Area.DrawCurve(Target, *View, Record.GetCurve(EditMode), Pen(CurveColor, PRESET_COLOR));
  }
  Area.DrawManualCurve(Target, *View, Record.Manual, StartAlongAxis, Pen(TextColors.Greyed, SAVED_COLOR));
  Area.DrawManualCurve(Target, *View, Points, StartAlongAxis, Pen(CurveColor, LIVE_COLOR));
}

Point CFanCurveChart::PlaceOfHandle(const CView& Handle, UINTN Index) const {
  return Area.ToView(PointOf(Points, Index)) - HalfSizeOf(Handle);
}

// A drag that takes an earlier point along moves it in the layout's next round.
void CFanCurveChart::PlacePoints() {
  UINTN Index = 0;
  for (CView* Handle = ItemsView->GetFirstInOrder(); Handle; Handle = Handle->GetNextInOrder(), ++Index) {
    if (!IsInner(Index) || EditMode != FAN_PROFILE::Manual) Handle->SetVisible(false);
    if (!Handle->GetVisible()) continue;
    if (IsBeingDragged(*Handle) && Handle->GetPosition() != PlaceOfHandle(*Handle, Index)) FollowDrag(*Handle, Index);
    Handle->SetPosition(PlaceOfHandle(*Handle, Index));
  }
  View->Invalidate();
}

// The first move after a press takes up the gap with which the point was let go last.
void CFanCurveChart::FollowDrag(CView& Handle, UINTN Index) {
  Point Held = Handle.GetPosition() + HalfSizeOf(Handle);
  const INT32 PointWidth = RoundToPixel(Handle.GetWidth() / gScaleX);
  if (!Grab) {
    const Point Kept = GapKept(Index, DragPress(Handle), PointWidth);
    ShiftDragStart(Handle, Kept);
    Held = Held + Kept;
    Grab = {Index, CApplication::Instance().GetPointer() - Held};
  }
  DragCurvePoint(Points, Index, NearestWholePlace(Area, Held), PointWidth);
  ItemsView->Relayout();
  ShowTooltip(PointOf(Points, Index));
}

// Each fan keeps how its own points were let go while another is shown. Nothing is kept for a record of no known fan.
CFanCurveChart::LET_GO* CFanCurveChart::LetGoOf(UINTN Index) {
  const UINTN Fan = Record.GetHeader();
  return Fan < FAN_COUNT ? &LetGo[Fan][Index] : nullptr;
}

// A point settles at its whole place, a pixel or two from the pointer, and stays at a limit (its floor or ceiling, the
// gap before a neighbour, the plot's edge) while the pointer goes on past it. Pressed again where the pointer let it
// go, it goes on as though the stroke had not been broken: a point dragged away and back in several strokes has its
// value again, and one let go beyond a limit stays there until the pointer comes back over it. Pressed anywhere else,
// it goes on from where it is shown. The gap is taken up on an axis only while going on from there leaves the point as
// it is shown, so that one moved or stopped otherwise since goes on from where it is shown.
Point CFanCurveChart::GapKept(UINTN Index, Point Press, INT32 PointWidth) {
  const LET_GO* Last = LetGoOf(Index);
  if (!Last || Last->Pointer != Press) return {};
  FAN_CURVE Taken = Points;
  const Point Shown = PointOf(Points, Index);
  DragCurvePoint(Taken, Index, NearestWholePlace(Area, Area.ToView(Shown) + Last->Gap), PointWidth);
  const Point Stays = PointOf(Taken, Index);
  return {Stays.X == Shown.X ? Last->Gap.X : 0, Stays.Y == Shown.Y ? Last->Gap.Y : 0};
}

void CFanCurveChart::OnPointerUp(const PointerEvent& /*Event*/) {
  if (const std::optional<GRAB> Let = std::exchange(Grab, std::nullopt)) {
    const Point Pointer = CApplication::Instance().GetPointer();
    if (LET_GO* Last = LetGoOf(Let->Index)) {
      *Last = {Pointer, Pointer - Let->Offset - Area.ToView(PointOf(Points, Let->Index))};
    }
  }
  HideTooltip();
  Modified = true;
  Report({.Code = WIDGET_EVENT_ACTIVATED, .Number = 0});
}

void CFanCurveChart::ShowTooltip(Point InPlot) {
  const Point Pointer = CApplication::Instance().GetPointer();
  if (Pointer.X + TOOLTIP_ROOM.X >= gScreenWidth || Pointer.Y + TOOLTIP_ROOM.Y >= gScreenHeight) return HideTooltip();
  const PoolString Format = GetHiiString(STR_FAN_POINT_TOOLTIP);
  if (!Format) return HideTooltip();
  CHAR16 Text[TOOLTIP_LENGTH];
  WideSPrint(Text, Format.Get(), TemperatureAt(InPlot.X), DutyAt(InPlot.Y));

  CTooltip& Tooltip = *CDesktop::Instance()->GetTooltip();
  CView& Box = *Tooltip.GetView();
  Box.SetPosition(Pointer + Point{0, TOOLTIP_BELOW_POINTER});
  Box.SetWidth(ScaleY(TOOLTIP_WIDTH));  // as its font is scaled
  Tooltip.SetText(Text);
  Box.SetVisible(true);
  Box.BringToFront();
  TooltipShown = true;
}

void CFanCurveChart::HideTooltip() {
  CView* Box = CCompositor::Instance().TooltipView;
  if (!std::exchange(TooltipShown, false) || !Box) return;
  Box->SetVisible(false);
  Box->SetSize(0, 0);
  Box->SendToBack();
}
