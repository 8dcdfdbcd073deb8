#include "gui/core/Tooltip.h"
#include "gui/widgets/charts/FanCurveChart.h"
#include "gui/widgets/charts/FanCurveGraph.h"
#include "gui/widgets/charts/FanCurveRules.h"
#include "tests/gui/containers/ContainerFixture.h"

namespace {

using testing::ElementsAre;

// 0, 20, 40, 60 and 80 degrees.
constexpr FAN_CURVE MANUAL{{0, 99, 198, 297, 396}, {200, 180, 140, 100, 20}};

FanRecord MakeRecord() {
  FanRecord Fan{};
  Fan.Profile = FAN_PROFILE::Manual;
  Fan.Manual = MANUAL;
  Fan.Silent = {{0, 10, 20, 30, 40}, {120, 120, 120, 120, 120}};
  return Fan;
}

class FanChart : public ContainerFixture {
 protected:
  void MakeChart() {
    const ::FanRecord Fan = MakeRecord();
    Chart = Make<CFanCurveChart>(Pages(), At(100, 100), Size(515, 266), With(PlotX, 10), With(PlotY, 10),
                                 With(FanRecord, &Fan));
    AddItems(Chart, 12, 20, 20);  // seven too many
    Chart->SetEditMode(FAN_PROFILE::Manual);
  }
  void DragPoint(int Index, Point By) { Drag(CentreOf(Items[Index]), CentreOf(Items[Index]) + By); }

  CFanCurveChart* Chart;
};

TEST_F(FanChart, ADraggedPointIsStoppedByItsNeighboursOrTakesThemAlong) {
  const struct {
    int Index;
    Point By;
    FAN_CURVE Wanted;
  } Cases[] = {
      {2, {30, -10}, {{0, 99, 228, 297, 396}, {200, 180, 130, 100, 20}}},
      {2, {-150, 0}, {{0, 99, 124, 297, 396}, {200, 180, 140, 100, 20}}},
      {2, {150, 0}, {{0, 99, 272, 297, 396}, {200, 180, 140, 100, 20}}},
      {1, {-150, 90}, {{0, 0, 198, 297, 396}, {200, 200, 140, 100, 20}}},
      {3, {200, -95}, {{0, 99, 198, 396, 396}, {200, 180, 140, 20, 20}}},
      {1, {0, -120}, {{0, 99, 198, 297, 396}, {200, 59, 59, 59, 20}}},
      {3, {0, 90}, {{0, 99, 198, 297, 396}, {200, 189, 189, 189, 20}}},
  };
  MakeChart();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    DragPoint(Case.Index, Case.By);
    EXPECT_EQ(Chart->GetPointPositions(), Case.Wanted);
    for (int Inner : {1, 2, 3}) EXPECT_EQ(Items[Inner]->GetPosition(), PointOf(Case.Wanted, Inner));
    EXPECT_THAT(std::exchange(Events, {}), ElementsAre(RecordedEvent{WIDGET_EVENT_ACTIVATED, 0}));
    EXPECT_TRUE(Chart->Modified);
    EXPECT_TRUE(ScreenIsUpToDate());
    Chart->RestorePoints();
    EXPECT_EQ(Chart->GetPointPositions(), MANUAL);
    EXPECT_FALSE(Chart->Modified);
  }
}

TEST_F(FanChart, APointStoppedShortOfThePointerGoesOnFromWhereItIsShown) {
  MakeChart();
  DragPoint(2, {-150, 0});  // stopped five degrees from the second point
  DragPoint(2, {10, -10});
  EXPECT_EQ(PointOf(Chart->GetPointPositions(), 2), (Point{134, 130}));
}

TEST_F(FanChart, OnlyTheManualProfileShowsPointsAndADragHasATooltip) {
  MakeChart();
  const auto Shown = [this] { return std::count_if(Items.begin(), Items.end(), std::mem_fn(&CView::GetVisible)); };
  EXPECT_EQ(Shown(), 3);
  CTooltip& Tooltip = *CDesktop::Instance()->GetTooltip();
  const Point Start = CentreOf(Items[2]);
  ButtonDown(Start);
  MoveTo(Start + Point{25, -17});
  EXPECT_TRUE(Tooltip.GetView()->GetVisible());
  EXPECT_EQ(Tooltip.GetLabel().GetText(), u"Temperature: 45°C\nFan Power Duty: 50%");
  MoveTo({1024 - 115, Start.Y});
  EXPECT_FALSE(Tooltip.GetView()->GetVisible());
  MoveTo(Start + Point{25, 0});
  ButtonUp(Start + Point{25, 0});
  EXPECT_FALSE(Tooltip.GetView()->GetVisible());

  Chart->SetEditMode(FAN_PROFILE::Silent);
  Chart->RestorePoints();
  Settle();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Host::ColorAt(400, 230), 0xF2B700u);
  Chart->SavePoints();
  EXPECT_EQ(Chart->Record.Manual.Temperature[2], 223u);
}

TEST_F(FanChart, PositionsStayInPlotUnitsOnOtherScreens) {
  Host::SetDisplayModes({{1920, 600}});
  ASSERT_TRUE(OpenDesktop());
  MakeChart();
  DragPoint(2, {0, 0});
  EXPECT_EQ(Chart->GetPointPositions(), MANUAL);
  DragPoint(2, {75, -25});
  EXPECT_EQ(PointOf(Chart->GetPointPositions(), 2), (Point{238, 108}));
}

// Each screen gives a degree and a percent of the plot another number of pixels, and rounds them its own way. A point
// settles at its whole place, a pixel or two from the pointer: taken up again where it was let go, it goes on from
// there.
TEST_F(FanChart, APointDraggedAwayAndBackToItsPixelKeepsItsValueOnEveryScreen) {
  struct UNITS {
    INT32 Degrees, Percent;
  };
  const auto PlaceOf = [](UNITS Of) { return Point{XOfTemperature(Of.Degrees), YOfDuty(Of.Percent)}; };
  std::vector<UNITS> Tried;
  for (INT32 Degrees = 26; Degrees <= 54; ++Degrees) Tried.push_back({Degrees, 45});
  for (INT32 Percent = 31; Percent <= 57; ++Percent) Tried.push_back({40, Percent});
  // Each stroke presses at its first place, moves through the others and lets go at its last; all from the start.
  using STROKE = std::vector<Point>;
  const struct {
    const char* Name;
    std::vector<STROKE> Strokes;
  } Ways[] = {
      {"in one stroke", {{{0, 0}, {9, -7}, {0, 0}}}},
      {"let go away and taken up there", {{{0, 0}, {9, -7}}, {{9, -7}, {0, 0}}}},
      {"away in two strokes, back in one", {{{0, 0}, {5, 3}}, {{5, 3}, {-6, 5}}, {{-6, 5}, {0, 0}}}},
      {"away in one stroke, back in two", {{{0, 0}, {-7, -9}}, {{-7, -9}, {-3, -4}}, {{-3, -4}, {0, 0}}}},
  };

  for (const Host::Resolution Screen :
       {Host::Resolution{1024, 768}, {1024, 600}, {800, 600}, {1920, 1080}, {1280, 1024}}) {
    SCOPED_TRACE(testing::Message() << Screen.Width << " x " << Screen.Height);
    Host::SetDisplayModes({Screen});
    ASSERT_TRUE(OpenDesktop());
    MakeChart();
    for (const auto& Way : Ways) {
      for (const UNITS Held : Tried) {
        SCOPED_TRACE(testing::Message() << Way.Name << ", " << Held.Degrees << " degrees, " << Held.Percent << " %");
        // The neighbours are too far for any stroke to stop the point or to take them along.
        ::FanRecord Fan = MakeRecord();
        const Point Second = PlaceOf({15, 20}), Third = PlaceOf(Held), Fourth = PlaceOf({65, 70});
        Fan.Manual = {{0, UINT32(Second.X), UINT32(Third.X), UINT32(Fourth.X), 396},
                      {200, UINT32(Second.Y), UINT32(Third.Y), UINT32(Fourth.Y), 20}};
        Chart->Record = Fan;
        Chart->RestorePoints();
        Settle();

        const Point Start = CentreOf(Items[2]);
        for (const STROKE& Stroke : Way.Strokes) {
          ButtonDown(Start + Stroke.front());
          for (const Point By : Stroke) MoveTo(Start + By);
          ButtonUp(Start + Stroke.back());
        }
        EXPECT_EQ(Chart->GetPointPositions(), Fan.Manual);
      }
    }
    Chart->GetView()->RemoveFromParent();
    Items.clear();
  }
}

using FanGraph = ContainerFixture;

TEST_F(FanGraph, DrawsTheNewestSamplesAtTheRightAndNothingWithoutAScale) {
  for (const UINT16 SampleMax : {100, 0}) {
    const ::GraphOptions Options{GraphMode::History, SampleMax};
    auto* Graph = Make<CFanCurveGraph>(Pages(), Size(200, 80), With(GraphOptions, &Options));
    for (int Sample = 0; Sample < 50; ++Sample) Graph->AppendSample(75);
    Settle();
    const Rect Ink = InkBounds({0, 0, 300, 70});
    EXPECT_EQ(Ink, SampleMax ? (Rect{149, 20, 200, 70}) : Rect{});
    Graph->GetView()->RemoveFromParent();
  }
}

TEST_F(FanGraph, AManualCurveStartsLevelWithItsSecondPoint) {
  const ::GraphOptions Options{GraphMode::Curve};
  const ::FanRecord Fan = MakeRecord();
  Make<CFanCurveGraph>(Pages(), Size(515, 266), With(PlotX, 10), With(PlotY, 10), With(GraphOptions, &Options),
                       With(FanRecord, &Fan), With(CurveColor, 0xFFFFFFFF));
  Settle();
  EXPECT_EQ(InkBounds({20, 0, 100, 300}), (Rect{20, 190, 100, 191}));
  EXPECT_EQ(InkBounds({450, 0, 500, 300}), (Rect{450, 30, 500, 31}));
}

}  // namespace
