#include "artwork/Dashboard.h"
#include "artwork/Fan.h"
#include "gui/widgets/charts/FanCurveGraph.h"
#include "gui/widgets/pictures/BusySpinner.h"
#include "screens/board/InfoItem.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/dashboard/Panels.h"
#include "screens/fans/FanGraph.h"
#include "screens/fans/FanPage.h"
#include "screens/fans/FanSettings.h"
#include "screens/popups/HoverButtons.h"
#include "strings/Dashboard.h"
#include "strings/Fans.h"

namespace {

using namespace DashboardGrid;
using enum SYSTEM_INFO;

enum : NODE_ID {
  NODE_INFO_CARD = FIRST_SENSOR_NODE,
  NODE_TITLE,
  NODE_INFO_LINES,
  NODE_INFO_LINE,
  NODE_PROCESSOR,
  NODE_HISTORY_CARD,
  NODE_HISTORY_TITLE,
  NODE_CPU_TEMPERATURE,
  NODE_HISTORY_GRID,
  NODE_HISTORY,
  NODE_SENSOR_CARD,
  NODE_CORE_NAME,
  NODE_CORE_VOLTAGE,
  NODE_BOARD_NAME,
  NODE_BOARD_TEMPERATURE,
  NODE_FAN_CARD,
  NODE_CPU_FAN,
  NODE_CHASSIS_FAN_1,
  NODE_CHASSIS_FAN_2,
  NODE_WHEEL,
  NODE_FAN_NAME,
  NODE_FAN_SPEED,
  NODE_CURVE_CARD,
  NODE_CURVE_GRID,
  NODE_CURVE,
  NODE_FAN_PAGE,
};

constexpr NODE_ID FAN_ROWS[] = {NODE_CPU_FAN, NODE_CHASSIS_FAN_1, NODE_CHASSIS_FAN_2};
constexpr UINTN SENSOR_COUNT = 5;
constexpr UINT64 FAST_FAN_RPM = 1000;
constexpr GRAPH_SIZE CURVE_AREA{236, 143};
constexpr GraphOptions HISTORY_OPTIONS{GraphMode::History, 100}, CURVE_OPTIONS{GraphMode::Curve};

constexpr MenuItemTemplate InformationRows[] = {
    {NODE_INFO_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_INFO_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_INFORMATION)},
    {NODE_INFO_LINES, NODE_INFO_CARD, WIDGET_TYPE_ITEM_ROW},
    {NODE_INFO_LINE, NODE_INFO_LINES, WIDGET_TYPE_LABEL, ItemOf<InfoItem, BoardAndFirmware>()},
    {NODE_PROCESSOR, NODE_INFO_LINES, WIDGET_TYPE_LABEL, ItemOf<InfoItem, ProcessorName>()},
    {NODE_INFO_LINE, NODE_INFO_LINES, WIDGET_TYPE_LABEL, ItemOf<InfoItem, ProcessorClock, STR_DASH_SPEED>()},
    {NODE_INFO_LINE, NODE_INFO_LINES, WIDGET_TYPE_LABEL, ItemOf<InfoItem, MemorySummary, STR_DASH_MEMORY>()},

    {NODE_HISTORY_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_HISTORY_TITLE, NODE_HISTORY_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_CPU_TEMPERATURE)},
    {NODE_CPU_TEMPERATURE, NODE_HISTORY_CARD, WIDGET_TYPE_LABEL, ItemOf<InfoItem, ProcessorTemperature>()},
    {NODE_HISTORY_GRID, NODE_HISTORY_CARD, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_HISTORY, NODE_HISTORY_CARD, WIDGET_TYPE_FAN_CURVE_GRAPH},

    {NODE_SENSOR_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_CORE_NAME, NODE_SENSOR_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_CORE_VOLTAGE)},
    {NODE_CORE_VOLTAGE, NODE_SENSOR_CARD, WIDGET_TYPE_LABEL, ItemOf<InfoItem, CoreVoltage>()},
    {NODE_BOARD_NAME, NODE_SENSOR_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_BOARD_TEMPERATURE)},
    {NODE_BOARD_TEMPERATURE, NODE_SENSOR_CARD, WIDGET_TYPE_LABEL, ItemOf<InfoItem, BoardTemperature>()},
};

constexpr MenuItemTemplate FanRows[] = {
    {NODE_FAN_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_FAN_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_FAN_PROFILE)},
    {NODE_CPU_FAN, NODE_FAN_CARD, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_WHEEL, NODE_CPU_FAN, WIDGET_TYPE_BUSY_SPINNER},
    {NODE_FAN_NAME, NODE_CPU_FAN, WIDGET_TYPE_LABEL, Caption(STR_FAN_NAME_CPU)},
    {NODE_FAN_SPEED, NODE_CPU_FAN, WIDGET_TYPE_LABEL, ItemOf<InfoItem, CpuFan>()},
    {NODE_CHASSIS_FAN_1, NODE_FAN_CARD, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_WHEEL, NODE_CHASSIS_FAN_1, WIDGET_TYPE_BUSY_SPINNER},
    {NODE_FAN_NAME, NODE_CHASSIS_FAN_1, WIDGET_TYPE_LABEL, Caption(STR_FAN_NAME_CHASSIS_1)},
    {NODE_FAN_SPEED, NODE_CHASSIS_FAN_1, WIDGET_TYPE_LABEL, ItemOf<InfoItem, ChassisFan1>()},
    {NODE_CHASSIS_FAN_2, NODE_FAN_CARD, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_WHEEL, NODE_CHASSIS_FAN_2, WIDGET_TYPE_BUSY_SPINNER},
    {NODE_FAN_NAME, NODE_CHASSIS_FAN_2, WIDGET_TYPE_LABEL, Caption(STR_FAN_NAME_CHASSIS_2)},
    {NODE_FAN_SPEED, NODE_CHASSIS_FAN_2, WIDGET_TYPE_LABEL, ItemOf<InfoItem, ChassisFan2>()},

    {NODE_CURVE_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_CURVE_CARD, WIDGET_TYPE_LABEL, Caption(STR_FAN_NAME_CPU)},
    {NODE_CURVE_GRID, NODE_CURVE_CARD, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_CURVE, NODE_CURVE_CARD, WIDGET_TYPE_FAN_CURVE_GRAPH},
    {NODE_FAN_PAGE, NODE_CURVE_CARD, WIDGET_TYPE_BUTTON, FansButton(STR_FANS_TITLE)},
};

constexpr INT32 HISTORY_CARD_WIDTH = 224, SENSOR_CARD_WIDTH = MiddleWidth - Gap - HISTORY_CARD_WIDTH;
constexpr INT32 INFO_WIDTH = LeftWidth - Theme::Padding - Gap;
constexpr auto SensorName = Join(Theme::Tiny, Size(SENSOR_CARD_WIDTH - 12, 18));
constexpr auto SensorValue = Join(Theme::Reading, Size(SENSOR_CARD_WIDTH - 12, 34));

constexpr LayoutRun SensorLayout[] = {
    {NODE_INFO_CARD, At(Left, Top), Size(LeftWidth, FirstHeight), Theme::PanelBox},
    {NODE_TITLE, CardTitle, Width(200)},
    {NODE_INFO_LINES, At(16, 32), Size(INFO_WIDTH, FirstHeight - 34), RowSpacing(0, 0, 0, 0)},
    {NODE_INFO_LINE, Theme::Small, Size(INFO_WIDTH, 19), With(Attribute::MaxLines, 1)},
    {NODE_PROCESSOR, Theme::Small, Width(INFO_WIDTH), FitHeight(), With(Attribute::MaxLines, 2)},

    {NODE_HISTORY_CARD, At(Middle, Top), Size(HISTORY_CARD_WIDTH, FirstHeight), Theme::PanelBox},
    {NODE_HISTORY_TITLE, CardTitle, At(12, 8), Width(144)},
    {NODE_CPU_TEMPERATURE, At(152, 6), Size(60, 28), Theme::Reading, Font(Theme::TitleSize), Align(Alignment::End)},
    {NODE_HISTORY_GRID, At(12, 44), Size(200, 80), Image(PICTURE_DASH_HISTORY_GRID)},
    {NODE_HISTORY, At(12, 44), Size(200, 80), With(Attribute::GraphOptions, &HISTORY_OPTIONS)},

    {NODE_SENSOR_CARD, At(Middle + HISTORY_CARD_WIDTH + Gap, Top), Size(SENSOR_CARD_WIDTH, FirstHeight),
     Theme::PanelBox},
    {NODE_CORE_NAME, At(12, 12), SensorName},
    {NODE_CORE_VOLTAGE, At(12, 30), SensorValue},
    {NODE_BOARD_NAME, At(12, 74), SensorName},
    {NODE_BOARD_TEMPERATURE, At(12, 92), SensorValue},

    {NODE_FAN_CARD, At(Left, ThirdRow), Size(LeftWidth, ThirdHeight), Theme::PanelBox},
    {NODE_CPU_FAN, At(16, 40), Size(268, 56)},
    {NODE_CHASSIS_FAN_1, At(16, 104), Size(268, 56)},
    {NODE_CHASSIS_FAN_2, At(16, 168), Size(268, 56)},
    {NODE_WHEEL, At(0, 4), Size(48, 48)},
    {NODE_FAN_NAME, At(64, 2), Size(200, 18), Theme::Tiny},
    {NODE_FAN_SPEED, At(64, 19), Size(200, 34), Theme::Reading},

    {NODE_CURVE_CARD, At(Middle, ThirdRow), Size(MiddleWidth, ThirdHeight), Theme::PanelBox},
    {NODE_CURVE_GRID, At(56, 38), Size(296, 188), Image(PICTURE_DASH_FAN_GRID)},
    {NODE_CURVE, At(75, 47), Size(270, 169), With(Attribute::GraphOptions, &CURVE_OPTIONS), With(Attribute::PlotX, 17),
     With(Attribute::PlotY, 13), With(Attribute::CurveColor, Theme::Accent)},
    {NODE_FAN_PAGE, At(MiddleWidth - 12 - 168, 10), Size(168, 28), Theme::Button, With(Attribute::ReportPointer)},
};

// The sensor that the next tick reads.
UINTN gSensorRowCursor;
bool gHasHistory;

SetupTreeNode* NodeOf(NODE_ID Id) { return FindNodeById(gDashboardRoot, Id); }

UINT64 ReadSensor(SetupTreeNode* Label) {
  if (!Label) return 0;
  Label->ItemAs<InfoItem>()->Read();
  RefreshSetupTree(Label);
  return Label->ItemAs<InfoItem>()->GetRaw();
}

void UpdateFanSpinners(bool Animate) {
  for (const NODE_ID Row : FAN_ROWS) {
    auto* Wheel = FindWidgetById<CBusySpinner>(NodeOf(Row), NODE_WHEEL);
    if (!Wheel) continue;
    const UINT64 Rpm = FindItemById<InfoItem>(NodeOf(Row), NODE_FAN_SPEED)->GetRaw();
    Wheel->StillImageId = Rpm == 0 ? PICTURE_FAN_STOPPED : 0;
    Wheel->SetSpeedMode(Rpm < FAST_FAN_RPM ? SpinMode::TenFrames : SpinMode::SixFrames);
    Wheel->SetRunning(Animate && Rpm != 0);
  }
}

// The first reading stands for the time before it, so that the graph does not start from a temperature of zero.
void SampleProcessorTemperature() {
  const UINT64 Celsius = std::min<UINT64>(ReadSensor(NodeOf(NODE_CPU_TEMPERATURE)), HISTORY_OPTIONS.SampleMax);
  auto* History = FindWidgetById<CFanCurveGraph>(gDashboardRoot, NODE_HISTORY);
  if (!History) return;
  const INT32 Samples = std::exchange(gHasHistory, true) ? 1 : History->GetView()->GetWidth();
  for (INT32 Each = 0; Each < Samples; ++Each) History->AppendSample(Celsius);
}

}  // namespace

bool AppendSensorPanels(SetupTreeNode* Page) {
  gHasHistory = false;
  return AppendMenuItems(Page, InformationRows, SensorLayout) && AppendMenuItems(Page, FanRows, SensorLayout);
}

// A sensor can be slow to answer, so each tick reads one.
void OnDashboardTimer() {
  FollowTuningSwitches();
  const auto Speed = [](NODE_ID Row) { return FindNodeById(NodeOf(Row), NODE_FAN_SPEED); };
  SetupTreeNode* const DashboardSensorRows[SENSOR_COUNT] = {Speed(NODE_CPU_FAN), Speed(NODE_CHASSIS_FAN_1),
                                                            Speed(NODE_CHASSIS_FAN_2), NodeOf(NODE_CORE_VOLTAGE),
                                                            NodeOf(NODE_BOARD_TEMPERATURE)};
  ReadSensor(DashboardSensorRows[gSensorRowCursor]);
  gSensorRowCursor = (gSensorRowCursor + 1) % SENSOR_COUNT;
  if (gSensorRowCursor != 0) return;
  UpdateFanSpinners(true);
  SampleProcessorTemperature();
}

void StartSensors() {
  gSensorRowCursor = 0;
  for (UINTN Row = 0; Row < SENSOR_COUNT; ++Row) OnDashboardTimer();
}

void StopSensors() { UpdateFanSpinners(false); }

void RefreshDashboardFanGraph() {
  auto* Graph = FindWidgetById<CFanCurveGraph>(gDashboardRoot, NODE_CURVE);
  if (Graph) Graph->SetRecord(ScaleRecordToGraph(gFanRecords[FAN_CPU], CURVE_AREA));
}
