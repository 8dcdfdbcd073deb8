#include "gui/core/Tooltip.h"
#include "gui/widgets/charts/FanCurveChart.h"
#include "gui/widgets/charts/FanCurveGraph.h"
#include "gui/widgets/charts/FanCurveRules.h"
#include "tests/gui/containers/ContainerFixture.h"

namespace {

using testing::ElementsAre;

// 0, 20, 40, 60 and 80 degrees.
constexpr FAN_CURVE MANUAL{{0, 99, 198, 297, 396}, {200, 180, 140, 100, 20}};

FanRecord MakeRecord(FAN_HEADER Header = FAN_CPU) {
  FanRecord Fan{};
  Fan.FanId = FIRST_FAN_ID + Header;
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

// Pressed on its centre, a point stopped short of the pointer follows the pointer from there at once.
TEST_F(FanChart, APointPressedAwayFromWhereItWasLetGoGoesOnFromWhereItIsShown) {
  const struct {
    int Index;
    Point Away, Then, Wanted;
  } Cases[] = {
      {2, {-150, 0}, {10, -10}, {134, 130}},  // stopped five degrees from the second point
      {1, {0, 25}, {0, -10}, {99, 189}},      // held on its floor, with the pointer still on it
  };
  MakeChart();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    DragPoint(Case.Index, Case.Away);
    DragPoint(Case.Index, Case.Then);
    EXPECT_EQ(PointOf(Chart->GetPointPositions(), Case.Index), Case.Wanted);
    Chart->RestorePoints();
  }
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
// settles at its whole place, a pixel or two from the pointer, or stays at a limit that the pointer goes past: taken up
// again where it was let go, it goes on from there, even after another fan's point was dragged meanwhile.
TEST_F(FanChart, APointDraggedAwayAndBackToItsPixelKeepsItsValueOnEveryScreen) {
  struct UNITS {
    INT32 Degrees, Percent;
  };
  const auto PlaceOf = [](UNITS Of) { return Point{XOfTemperature(Of.Degrees), YOfDuty(Of.Percent)}; };
  std::vector<UNITS> Tried;
  for (INT32 Degrees = 26; Degrees <= 54; ++Degrees) Tried.push_back({Degrees, 45});
  for (INT32 Percent = 31; Percent <= 57; ++Percent) Tried.push_back({40, Percent});
  // What holds the point where it is against a stroke that goes past it.
  enum class LIMIT { None, Floor, Ceiling, LeftNeighbour, RightNeighbour, BottomEdge };
  // Each stroke presses at its first place, moves through the others and lets go at its last; all from the start.
  struct STROKE {
    std::vector<Point> Places;
    int Fan = 0;  // of two with the same curve, shown one at a time
  };
  const struct {
    const char* Name;
    LIMIT Against;
    std::vector<STROKE> Strokes;
  } Ways[] = {
      {"in one stroke", LIMIT::None, {{{{0, 0}, {9, -7}, {0, 0}}}}},
      {"let go away and taken up there", LIMIT::None, {{{{0, 0}, {9, -7}}}, {{{9, -7}, {0, 0}}}}},
      {"away in two strokes, back in one", LIMIT::None, {{{{0, 0}, {5, 3}}}, {{{5, 3}, {-6, 5}}}, {{{-6, 5}, {0, 0}}}}},
      {"away in one stroke, back in two",
       LIMIT::None,
       {{{{0, 0}, {-7, -9}}}, {{{-7, -9}, {-3, -4}}}, {{{-3, -4}, {0, 0}}}}},
      {"let go away while another fan's point goes away and back",
       LIMIT::None,
       {{{{0, 0}, {9, -7}}}, {{{0, 0}, {5, 3}}, 1}, {{{5, 3}, {0, 0}}, 1}, {{{9, -7}, {0, 0}}}}},
      {"pushed past its floor, let go and taken up there", LIMIT::Floor, {{{{0, 0}, {3, 2}}}, {{{3, 2}, {0, 0}}}}},
      {"pushed past its floor in two strokes, back in one",
       LIMIT::Floor,
       {{{{0, 0}, {-2, 3}}}, {{{-2, 3}, {4, 6}}}, {{{4, 6}, {0, 0}}}}},
      {"pushed past its ceiling, let go and taken up there",
       LIMIT::Ceiling,
       {{{{0, 0}, {-3, -4}}}, {{{-3, -4}, {0, 0}}}}},
      {"pushed past its left neighbour's gap, let go and taken up there",
       LIMIT::LeftNeighbour,
       {{{{0, 0}, {-6, 2}}}, {{{-6, 2}, {0, 0}}}}},
      {"pushed past its right neighbour's gap, let go and taken up there",
       LIMIT::RightNeighbour,
       {{{{0, 0}, {6, -3}}}, {{{6, -3}, {0, 0}}}}},
      {"pushed past the plot's bottom edge, let go and taken up there",
       LIMIT::BottomEdge,
       {{{{0, 0}, {-3, 4}}}, {{{-3, 4}, {0, 0}}}}},
  };

  for (const Host::Resolution Screen :
       {Host::Resolution{1024, 768}, {1024, 600}, {800, 600}, {1920, 1080}, {1280, 1024}}) {
    SCOPED_TRACE(testing::Message() << Screen.Width << " x " << Screen.Height);
    Host::SetDisplayModes({Screen});
    ASSERT_TRUE(OpenDesktop());
    MakeChart();
    for (const auto& Way : Ways) {
      for (const UNITS Tries : Tried) {
        const UNITS Held = Way.Against == LIMIT::BottomEdge ? UNITS{Tries.Degrees, 0} : Tries;
        SCOPED_TRACE(testing::Message() << Way.Name << ", " << Held.Degrees << " degrees, " << Held.Percent << " %");
        // Unless they are the limit, the neighbours are too far for any stroke to stop the point or to take them along.
        const auto CurveWith = [&](UNITS Point3) {
          Point First = {0, 200}, Second = PlaceOf({15, 20}), Third = PlaceOf(Point3), Fourth = PlaceOf({65, 70}),
                Last = {396, 20};
          if (Way.Against == LIMIT::Floor || Way.Against == LIMIT::BottomEdge) First.Y = Second.Y = Third.Y;
          if (Way.Against == LIMIT::Ceiling) Last.Y = Fourth.Y = Third.Y;
          if (Way.Against == LIMIT::LeftNeighbour) Second.X = XOfTemperature(Point3.Degrees - 5);
          if (Way.Against == LIMIT::RightNeighbour) Fourth.X = XOfTemperature(Point3.Degrees + 5);
          return FAN_CURVE{{UINT32(First.X), UINT32(Second.X), UINT32(Third.X), UINT32(Fourth.X), UINT32(Last.X)},
                           {UINT32(First.Y), UINT32(Second.Y), UINT32(Third.Y), UINT32(Fourth.Y), UINT32(Last.Y)}};
        };
        // The second fan's point stands a little apart, and settles at other distances from the pointer.
        const FAN_CURVE Curves[] = {CurveWith(Held), CurveWith({Held.Degrees + 3, Held.Percent + 4})};
        ::FanRecord Fans[] = {MakeRecord(FAN_CHASSIS_1), MakeRecord(FAN_CHASSIS_2)};
        FAN_CURVE Shown[] = {Curves[0], Curves[1]};
        std::optional<Point> Start[2];
        // As the fan page shows a fan: the applied record, and the points as they were left.
        const auto Show = [&](int Fan) {
          Fans[Fan].Manual = Curves[Fan];
          Chart->Record = Fans[Fan];
          Chart->SetPointPositions(Shown[Fan]);
          Settle();
          if (!Start[Fan]) Start[Fan] = CentreOf(Items[2]);
        };
        int ShownFan = 0;
        Show(ShownFan);

        for (const STROKE& Stroke : Way.Strokes) {
          if (Stroke.Fan != ShownFan) {
            Shown[ShownFan] = Chart->GetPointPositions();
            Show(ShownFan = Stroke.Fan);
          }
          const Point From = *Start[ShownFan];
          ButtonDown(From + Stroke.Places.front());
          for (const Point By : Stroke.Places) MoveTo(From + By);
          ButtonUp(From + Stroke.Places.back());
          // Each stroke goes past the limit, which holds the point on its axis.
          const Point Now = PointOf(Chart->GetPointPositions(), 2), Was = PointOf(Curves[ShownFan], 2);
          const bool Sideways = Way.Against == LIMIT::LeftNeighbour || Way.Against == LIMIT::RightNeighbour;
          if (Way.Against != LIMIT::None) {
            EXPECT_EQ(Sideways ? Now.X : Now.Y, Sideways ? Was.X : Was.Y);
          }
        }
        Shown[ShownFan] = Chart->GetPointPositions();
        EXPECT_THAT(Shown, ElementsAre(Curves[0], Curves[1]));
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
