// The panels of which the dashboard is made. Each appends its cards to the page and looks after them from then on.
#pragma once

#include "screens/Theme.h"
#include "screens/tree/MenuTemplate.h"

// The page's grid: three rows of cards at the left, and a column at the right.
namespace DashboardGrid {
inline constexpr INT32 Left = 12, Middle = 320, Right = 732, Gap = 8;
inline constexpr INT32 LeftWidth = Middle - Gap - Left, MiddleWidth = Right - Gap - Middle, RightWidth = 280;
inline constexpr INT32 Top = 96, SecondRow = 240, ThirdRow = 462, Bottom = 696;
inline constexpr INT32 FirstHeight = SecondRow - Gap - Top, SecondHeight = ThirdRow - Gap - SecondRow;
inline constexpr INT32 ThirdHeight = Bottom - ThirdRow, TuningHeight = 228;

inline constexpr auto CardTitle = Join(Theme::Heading, At(Theme::Padding, 8), Height(24));
}  // namespace DashboardGrid

// The sensor panels look for their nodes from the root, so their ids lie above those of the other panels.
constexpr NODE_ID FIRST_SENSOR_NODE = 0x100;

// The board, the processor and their sensors, and the fans. False without memory, as for the others.
bool AppendSensorPanels(SetupTreeNode* Page);
// Reads every sensor and sets the fans turning; or stops them.
void StartSensors();
void StopSensors();
// One second has passed.
void OnDashboardTimer();

// The memory modules with their profile, and the drives.
bool AppendConnectorPanels(SetupTreeNode* Page);
void UpdateMemoryProfileLine(bool ForceDisabled);

// Answers the card, which the boot panel covers while it is expanded.
SetupTreeNode* AppendTuningPanel(SetupTreeNode* Page);
void UpdateTuningDisplay();
// A page above the dashboard, such as the search, may have set the switches.
void FollowTuningSwitches();

bool AppendBootPanel(SetupTreeNode* Page, SetupTreeNode* TuningCard);
// Anew, from the cached boot order.
void BuildDashboardBootList();
