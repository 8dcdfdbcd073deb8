#include "board/sensors/Fans.h"
#include "board/variables/Defaults.h"
#include "engine/board/BoardSetup.h"
#include "engine/variables/Save.h"
#include "gui/core/render/Display.h"
#include "gui/core/text/TextLabel.h"
#include "gui/widgets/charts/FanCurveChart.h"
#include "gui/widgets/charts/FanCurveRules.h"
#include "platform/services/FanVariables.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/fans/FanPage.h"
#include "screens/fans/FanSettings.h"
#include "tests/host/Isolation.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

FAN_SETTINGS& Settings(FAN_HEADER Fan = FAN_CHASSIS_1) { return FindCachedVariable<AIRVANE_DATA>()->Fans[Fan]; }

// Temperature and duty of the three points.
Bytes ManualCurve(FAN_DRIVE Drive = FAN_DRIVE_PWM) {
  const FAN_SETTINGS& Fan = Settings();
  return {Fan.LowerTemperature[Drive], Fan.LowerDuty[Drive], Fan.MiddleTemperature[Drive],
          Fan.MiddleDuty[Drive],       Fan.UpperTemperature, Fan.UpperDuty};
}

Point OnChart(INT32 Degrees, INT32 Percent) {
  return {ScaleX(335 + Degrees * 495 / 100), ScaleY(500 - Percent * 246 / 100)};
}

void OpenManualCurve() {
  EnterSetup(true);
  Press(SCAN_F6);
  ClickText(u"CHA1 FAN");
  ClickText(u"Manual");
}

void ToggleFanOff() { Click({ScaleX(780), ScaleY(572)}); }

TEST(FanPage, ApplyKeepsWhatWasNotDraggedOnAnyScreen) {
  for (const Resolution Screen : {Resolution{1024, 768}, {1024, 600}, {1920, 1080}}) {
    InChildProcess([&] {
      SetDisplayModes({Screen});
      OpenManualCurve();
      ToggleFanOff();
      ClickText(u"Apply");
      EXPECT_TRUE(Settings().FanOff);
      EXPECT_EQ(ManualCurve(), (Bytes{30, 60, 50, 70, 70, 100}));

      Drag(OnChart(50, 70), OnChart(40, 90));
      ClickText(u"Apply");
      EXPECT_THAT(ManualCurve(), testing::ElementsAre(30, 60, 40, testing::AnyOf(89, 90, 91), 70, 100));
      return true;
    });
  }
}

TEST(FanPage, EditsWaitForApplyAndUndoTakesThemBack) {
  OpenManualCurve();
  const Bytes Before = ManualCurve();
  Drag(OnChart(50, 70), OnChart(40, 90));
  ToggleFanOff();
  EXPECT_EQ(ManualCurve(), Before);
  EXPECT_GT(Board::FanRpm(FAN_CHASSIS_1, 20), 0u);

  ClickText(u"Undo");
  Drag(OnChart(30, 60), OnChart(25, 60));
  ClickText(u"CHA2 FAN");
  ClickText(u"CHA1 FAN");
  ClickText(u"Apply");
  EXPECT_EQ(ManualCurve(), (Bytes{25, 60, 50, 70, 70, 100}));
  EXPECT_FALSE(Settings().FanOff);
}

TEST(FanPage, OnlyAChassisFanOnPwmCanStop) {
  OpenManualCurve();
  ToggleFanOff();
  ClickText(u"Apply");
  EXPECT_EQ(Board::FanRpm(FAN_CHASSIS_1, 20), 0u);

  ClickText(u"DC");
  EXPECT_TRUE(Settings().ControlMode == FAN_CONTROL_MODE::Dc && Settings().Profile == FAN_PROFILE::Manual);
  EXPECT_GT(Board::FanRpm(FAN_CHASSIS_1, 20), 0u);
  EXPECT_FALSE(Shows(u"Fan off"));

  ClickText(u"CPU FAN");
  EXPECT_FALSE(Shows(u"Fan off") || Shows(u"PWM"));
}

TEST(FanPage, ACalibrationLetsThePointsGoLower) {
  OpenManualCurve();
  Drag(OnChart(30, 60), OnChart(20, 5));
  ClickText(u"Apply");
  EXPECT_EQ(Settings().LowerDuty[FAN_DRIVE_PWM], 60);

  ClickText(u"Optimize All");
  Drag(OnChart(20, 60), OnChart(20, 5));
  ClickText(u"Apply");
  EXPECT_EQ(Settings().LowerDuty[FAN_DRIVE_PWM], 12);
  EXPECT_GT(Board::FanRpm(FAN_CHASSIS_1, 10), 0u);
}

TEST(FanPage, TheKeysChooseAFanAndItsProfile) {
  EnterSetup();
  Press(SCAN_F6);
  Press(SCAN_UP);
  Press(u'\r');
  Press(SCAN_RIGHT);
  Press(u'\r');
  EXPECT_EQ(Settings(FAN_CHASSIS_2).Profile, FAN_PROFILE::Silent);
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Hardware Monitor"));
}

// Lower, middle and upper point of a manual curve: temperatures, or duties in percent.
using Points = std::array<UINT32, 3>;
enum QUANTITY : UINT8 { TEMPERATURE, DUTY };

// The text right of the first prompt that ends so, whichever fan it names, on its row of the shown page.
std::u16string ShownBeside(std::u16string_view Prompt) {
  const auto Labels = ShownLabels();
  const auto Named =
      std::ranges::find_if(Labels, [&](const CTextLabel* Label) { return Label->GetText().ends_with(Prompt); });
  if (Named == Labels.end()) return u"(no row)";
  const CView& Row = *(*Named)->GetView();
  for (const CTextLabel* Label : Labels) {
    const CView& View = *Label->GetView();
    const INT32 Middle = View.GetAbsY() + View.GetHeight() / 2;
    if (View.GetAbsX() > Row.GetAbsX() && Middle > Row.GetAbsY() && Middle < Row.GetAbsY() + Row.GetHeight())
      return std::u16string{Label->GetText()};
  }
  return u"(no value)";
}

Points OnTheForm(QUANTITY What = TEMPERATURE) {
  Points Shown;
  const std::u16string_view Prompts[][3] = {
      {u"Lower Temperature (°C)", u"Middle Temperature (°C)", u"Upper Temperature (°C)"},
      {u"Lower Duty Cycle (%)", u"Middle Duty Cycle (%)", u"Upper Duty Cycle (%)"}};
  for (UINTN Point = 0; Point < Shown.size(); ++Point) {
    const std::u16string Text = ShownBeside(Prompts[What][Point]);
    Shown[Point] = std::all_of(Text.begin(), Text.end(), [](char16_t C) { return C >= u'0' && C <= u'9'; })
                       ? std::stoul(ToUtf8(Text))
                       : ~0u;
  }
  return Shown;
}

const CFanCurveChart* FindChart(const SetupTreeNode* Node) {
  for (; Node; Node = Node->Next) {
    if (Node->WidgetType == WIDGET_TYPE_FAN_CURVE_CHART) return static_cast<const CFanCurveChart*>(Node->Widget.Get());
    if (const CFanCurveChart* Chart = FindChart(Node->FirstChild)) return Chart;
  }
  return nullptr;
}

// The chart's points are in pixels, the record's in degrees and duties of 0 to 255.
Points Inner(const FAN_CURVE& Curve, QUANTITY What, auto Convert) {
  const UINT32(&Values)[FAN_CURVE_POINTS] = What == TEMPERATURE ? Curve.Temperature : Curve.Duty;
  return {Convert(Values[1]), Convert(Values[2]), Convert(Values[3])};
}

Points OnTheChart(QUANTITY What) {
  const CFanCurveChart* Chart = FindChart(gFanPageRoot);
  if (!Chart) return {};
  return Inner(Chart->GetPointPositions(), What, [What](UINT32 Pixel) {
    return static_cast<UINT32>(What == TEMPERATURE ? TemperatureAt(Pixel) : DutyAt(Pixel));
  });
}

Points InTheRecord(FAN_HEADER Fan, QUANTITY What) {
  return Inner(gFanRecords[Fan].Manual, What,
               [What](UINT32 Value) { return What == TEMPERATURE ? Value : DutyToPercent(Value); });
}

Points Stored(FAN_HEADER Fan, FAN_DRIVE Drive, QUANTITY What) {
  const FAN_SETTINGS Settings = VariableAs<AIRVANE_DATA>(AIRVANE_DATA::Name, AIRVANE_DATA::Guid)->Fans[Fan];
  if (What == DUTY) return {Settings.LowerDuty[Drive], Settings.MiddleDuty[Drive], Settings.UpperDuty};
  return {Settings.LowerTemperature[Drive], Settings.MiddleTemperature[Drive], Settings.UpperTemperature};
}

// Rows below the upper temperature; each duty follows its temperature.
enum CURVE_ROW : UINT8 { UPPER = 0, MIDDLE = 2, LOWER = 4, NO_ROW };

struct CurveEdit {
  FAN_HEADER Fan;
  Points Before;
  CURVE_ROW Edited;
  const char16_t* Typed;
  Points After;
};

// The CPU fan under automatic control runs on DC, the chassis fans on PWM; the other drive holds another curve.
FAN_DRIVE DriveOf(FAN_HEADER Fan) { return Fan == FAN_CPU ? FAN_DRIVE_DC : FAN_DRIVE_PWM; }

void StoreManualCurve(FAN_HEADER Which, Points Curve, QUANTITY What = TEMPERATURE) {
  AIRVANE_DATA Fans = Board::DEFAULT_FANS;
  FAN_SETTINGS& Fan = Fans.Fans[Which];
  const FAN_DRIVE Drive = DriveOf(Which), Other = FAN_DRIVE(1 - Drive);
  Fan.Profile = FAN_PROFILE::Manual;
  if (What == DUTY) {
    std::tie(Fan.LowerDuty[Drive], Fan.MiddleDuty[Drive], Fan.UpperDuty) = std::tuple(Curve[0], Curve[1], Curve[2]);
    std::tie(Fan.LowerDuty[Other], Fan.MiddleDuty[Other]) = std::tuple(21, 23);
  } else {
    std::tie(Fan.LowerTemperature[Drive], Fan.MiddleTemperature[Drive], Fan.UpperTemperature) =
        std::tuple(Curve[0], Curve[1], Curve[2]);
    std::tie(Fan.LowerTemperature[Other], Fan.MiddleTemperature[Other]) = std::tuple(2, 7);
  }
  PutVariable(AIRVANE_DATA::Name, AIRVANE_DATA::Guid, BytesOf(Fans), VARIABLE_NV_BS);
}

// Focuses the upper temperature of the fan's curve on the Monitor tab; a chassis fan's rows follow the CPU fan's.
void GoToUpperTemperature(FAN_HEADER Fan) {
  GoToQuestion(Fan == FAN_CPU ? u"CPU Fan Upper Temperature (°C)" : u"CPU Fan Speed Low Limit");
  if (Fan != FAN_CPU) PressKeys({SCAN_DOWN, SCAN_DOWN, SCAN_DOWN});
}

bool ShowsTheCurveThatTheFanRuns(const CurveEdit& Case, QUANTITY What) {
  StoreManualCurve(Case.Fan, Case.Before, What);
  EnterSetup();
  GoToUpperTemperature(Case.Fan);
  if (Case.Edited != NO_ROW) {
    for (UINTN Row = 0; Row < UINTN{Case.Edited} + What; ++Row) Press(SCAN_DOWN);
    Type(Case.Typed);
    Press(u'\r');
  }
  EXPECT_EQ(OnTheForm(What), Case.After);

  Press(SCAN_F6);
  if (Case.Fan != FAN_CPU) ClickText(u"CHA1 FAN");
  EXPECT_EQ(OnTheChart(What), Case.After);
  EXPECT_EQ(InTheRecord(Case.Fan, What), Case.After);

  InSetup([] { EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS); });
  EXPECT_EQ(Stored(Case.Fan, DriveOf(Case.Fan), What), Case.After);
  return true;
}

void ExpectEachToShowTheCurveThatTheFanRuns(std::span<const CurveEdit> Cases, QUANTITY What) {
  for (const CurveEdit& Case : Cases) {
    SCOPED_TRACE(&Case - Cases.data());
    EXPECT_TRUE(InChildProcess([&] { return ShowsTheCurveThatTheFanRuns(Case, What); }));
  }
}

// After an edit on the Monitor tab that breaks the spacing of five degrees, and for a curve that an older firmware
// stored so, the tab shows the curve that the fan page draws, that the fan runs and that a save stores.
TEST(FanPage, TheMonitorTabShowsTheCurveThatTheFanPageDrawsAndTheFanRuns) {
  const CurveEdit Cases[] = {
      {FAN_CPU, {30, 50, 70}, UPPER, u"52", {30, 47, 52}},
      {FAN_CPU, {30, 50, 70}, UPPER, u"54", {30, 49, 54}},
      {FAN_CPU, {30, 50, 70}, UPPER, u"45", {30, 40, 45}},
      {FAN_CPU, {30, 50, 70}, UPPER, u"30", {20, 25, 30}},
      {FAN_CPU, {30, 50, 70}, MIDDLE, u"68", {30, 65, 70}},
      {FAN_CPU, {30, 50, 70}, MIDDLE, u"32", {27, 32, 70}},
      {FAN_CPU, {30, 50, 70}, LOWER, u"48", {45, 50, 70}},
      {FAN_CHASSIS_1, {30, 50, 70}, UPPER, u"52", {30, 47, 52}},
      {FAN_CHASSIS_1, {30, 50, 70}, MIDDLE, u"40", {30, 40, 70}},
      {FAN_CPU, {48, 50, 52}, NO_ROW, u"", {42, 47, 52}},
      {FAN_CPU, {10, 12, 14}, NO_ROW, u"", {4, 9, 14}},
      {FAN_CHASSIS_1, {60, 55, 80}, NO_ROW, u"", {50, 55, 75}},
  };
  ExpectEachToShowTheCurveThatTheFanRuns(Cases, TEMPERATURE);
}

// The duties never fall to the right, as on the chart, nor go below the fan's lowest: 20 % on DC, and 60 % on PWM
// before the fans are measured.
TEST(FanPage, TheMonitorTabKeepsTheDutiesAsTheChartAndTheFanKeepThem) {
  const CurveEdit Cases[] = {
      {FAN_CPU, {60, 90, 100}, UPPER, u"40", {40, 40, 40}},
      {FAN_CPU, {60, 70, 80}, MIDDLE, u"90", {60, 80, 80}},
      {FAN_CPU, {60, 70, 100}, MIDDLE, u"50", {50, 50, 100}},
      {FAN_CPU, {60, 70, 100}, LOWER, u"80", {70, 70, 100}},
      {FAN_CPU, {60, 70, 100}, LOWER, u"20", {20, 70, 100}},
      {FAN_CHASSIS_1, {60, 70, 100}, LOWER, u"30", {60, 70, 100}},
      {FAN_CHASSIS_1, {60, 70, 100}, UPPER, u"40", {60, 60, 60}},
      {FAN_CHASSIS_1, {65, 70, 100}, MIDDLE, u"62", {62, 62, 100}},
      {FAN_CPU, {60, 90, 40}, NO_ROW, u"", {40, 40, 40}},
      {FAN_CHASSIS_1, {30, 35, 40}, NO_ROW, u"", {60, 60, 60}},
  };
  ExpectEachToShowTheCurveThatTheFanRuns(Cases, DUTY);
}

// The dashboard's graphs: the fan curve's is the widest.
const CView* FindCurveGraph(const SetupTreeNode* Node, const CView* Widest = nullptr) {
  for (; Node; Node = Node->Next) {
    const CView* View = Node->Widget ? Node->Widget->GetView() : nullptr;
    if (Node->WidgetType == WIDGET_TYPE_FAN_CURVE_GRAPH && (!Widest || View->GetWidth() > Widest->GetWidth()))
      Widest = View;
    Widest = FindCurveGraph(Node->FirstChild, Widest);
  }
  return Widest;
}

// Where the dashboard's graph draws its curve, in the accent colour.
std::vector<Point> DashboardCurve() {
  const CView* Graph = FindCurveGraph(gDashboardRoot.Get());
  if (!Graph) return {};
  const CView& View = *Graph;
  std::vector<Point> Inked;
  for (INT32 Y = 0; Y < View.GetHeight(); ++Y) {
    for (INT32 X = 0; X < View.GetWidth(); ++X) {
      const Point At{View.GetAbsX() + X, View.GetAbsY() + Y};
      if ((ColorAt(At.X, At.Y) & 0xFFFFFF) == 0x22C8E6) Inked.push_back(At);
    }
  }
  return Inked;
}

// The same as it is drawn after a way to the advanced mode and back.
bool DrawsTheCommittedCurve() {
  const std::vector<Point> First = DashboardCurve();
  PressKeys({SCAN_F7, SCAN_F7});
  Settle();
  const std::vector<Point> Again = DashboardCurve();
  return !First.empty() && First == Again;
}

void TypeTheUpperTemperatureWithoutEnter() {
  StoreManualCurve(FAN_CPU, {30, 50, 70});
  EnterSetup();
  GoToUpperTemperature(FAN_CPU);
  Type(u"52");
}

bool ShowsTheTypedChange() {
  const std::vector<std::u16string> Texts = ShownTexts();
  return std::ranges::any_of(Texts, [](const std::u16string& Text) { return Text.ends_with(u"[70]->[52]"); });
}

// A key or a button that shows what the settings hold, pressed while 52 is typed into the upper temperature and not
// entered: what it shows holds the 52, and so does what the page after it stores.
TEST(FanPage, AKeyOrAButtonShowsWhatWasTypedAndNotEntered) {
  const auto OnTheFanPage = [] { return OnTheChart(TEMPERATURE) == Points{30, 47, 52}; };
  const struct {
    const char* Name;
    std::function<void()> Act;
    std::function<bool()> Holds;
  } Cases[] = {
      {"F6", [] { Press(SCAN_F6); }, OnTheFanPage},
      {"the header's fan button", [] { ClickText(u"Airvane Control(F6)"); }, OnTheFanPage},
      {"F10", [] { Press(SCAN_F10); }, ShowsTheTypedChange},
      {"F7", [] { Press(SCAN_F7); }, DrawsTheCommittedCurve},
      {"the bottom bar's mode button", [] { ClickText(u"NimoMode(F7)"); }, DrawsTheCommittedCurve},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_TRUE(InChildProcess([&] {
      TypeTheUpperTemperatureWithoutEnter();
      Case.Act();
      Settle();
      EXPECT_TRUE(Case.Holds());
      EXPECT_EQ(Stored(FAN_CPU, FAN_DRIVE_DC, TEMPERATURE), (Points{30, 50, 70}));  // nothing saved yet
      return true;
    }));
  }
}

// A number out of range is refused as it is by Enter, and the key then does nothing.
TEST(FanPage, AKeyAfterANumberOutOfRangeDoesNothingButSayWhy) {
  StoreManualCurve(FAN_CPU, {30, 50, 70});
  EnterSetup();
  GoToUpperTemperature(FAN_CPU);
  Type(u"1");
  Press(SCAN_F6);
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Press(u'\r');
  Settle();
  EXPECT_FALSE(gFanPageRoot);
  EXPECT_EQ(OnTheForm(), (Points{30, 50, 70}));
}

// The worse half of it: a point dragged on a chart that still showed the old curve stored the old upper point.
TEST(FanPage, ADragAfterAValueTypedAndNotEnteredKeepsTheValue) {
  TypeTheUpperTemperatureWithoutEnter();
  Press(SCAN_F6);
  Drag(OnChart(30, 60), OnChart(35, 60));
  ClickText(u"Apply");
  const FAN_SETTINGS& Fan = Settings(FAN_CPU);
  EXPECT_EQ(Fan.UpperTemperature, 52);
  EXPECT_EQ(Fan.LowerTemperature[FAN_DRIVE_DC], 35);
}

// The previous values and the defaults take the place of what was typed.
TEST(FanPage, PreviousValuesAndDefaultsThrowAwayWhatWasTyped) {
  const std::pair<Key, UINT8> Cases[] = {{SCAN_F2, 70}, {SCAN_F5, Board::DEFAULT_FANS.Fans[FAN_CPU].UpperTemperature}};
  for (const auto& [Pressed, Upper] : Cases) {
    SCOPED_TRACE(Pressed.Data.Key.ScanCode);
    EXPECT_TRUE(InChildProcess([&] {
      TypeTheUpperTemperatureWithoutEnter();
      PressKeys({Pressed, u'\r'});
      Settle();
      EXPECT_EQ(Settings(FAN_CPU).UpperTemperature, Upper);
      return true;
    }));
  }
}

TEST(FanPage, PreviousValuesComeBackInOrder) {
  StoreManualCurve(FAN_CPU, {48, 50, 52});
  EnterSetup();
  GoToUpperTemperature(FAN_CPU);
  Type(u"60\r");
  EXPECT_EQ(OnTheForm(), (Points{42, 47, 60}));
  PressKeys({SCAN_F2, u'\r'});
  EXPECT_EQ(OnTheForm(), (Points{42, 47, 52}));
}

TEST(FanPage, ItStaysShutOnABoardWithoutFanSettings) {
  EnterSetup();
  gVariableCache[*FindVariableByName(AIRVANE_CONFIG::Name, AIRVANE_CONFIG::Guid)].Adopt({});
  Press(SCAN_F7);
  Press(SCAN_F6);
  Settle();
  EXPECT_TRUE(IsDashboardShown());
}

}  // namespace
