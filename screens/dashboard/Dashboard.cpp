/*
 * Assembles the dashboard page and governs how it is entered, left and reloaded. The page is built
 * on the first entry and kept for later ones; ShowSettings brings its values up to date each time
 * before it becomes current. Sensors start on entry and stop on the way to the advanced page. The
 * mode key switches between these two pages, and a reload after the settings changed goes through
 * ShowSettings as well.
 */
#include "screens/dashboard/Dashboard.h"

#include "artwork/Frame.h"
#include "gui/widgets/pages/PageContainer.h"
#include "screens/Header.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/board/TuningMode.h"
#include "screens/dashboard/Panels.h"
#include "screens/dialogs/DateTimePopup.h"
#include "screens/fans/FanSettings.h"
#include "screens/popups/HoverButtons.h"
#include "screens/save/ExitActions.h"
#include "screens/save/SavePage.h"
#include "strings/Advanced.h"
#include "strings/Dashboard.h"

// Empty until the first EnterDashboard, which tests it to decide whether to build.
SetupPage gDashboardRoot;

namespace {

enum : NODE_ID {
  NODE_PAGE = NODE_DASHBOARD_FIRST_PRIVATE,
  NODE_TOP_BAR,
  NODE_CLOCK,
  NODE_TOOLS,
  NODE_SEARCH,
  NODE_BOTTOM_BAR,
  NODE_DEFAULTS,
  NODE_SAVE,
  NODE_ADVANCED,
  NODE_FAQ
};

class DashboardRootItem final : public SetupItem {
  void OnTimer() override { OnDashboardTimer(); }
};

constexpr MenuItemTemplate DashboardTemplate[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<DashboardRootItem>()},
    {NODE_TOP_BAR, NODE_PAGE, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_CLOCK, NODE_TOP_BAR, WIDGET_TYPE_CALENDAR, Command(OpenDateTimePopup)},
    {NODE_TOOLS, NODE_TOP_BAR, WIDGET_TYPE_HORIZONTAL_LIST},
    {NODE_DASHBOARD_LANGUAGE, NODE_TOOLS, WIDGET_TYPE_BUTTON, LANGUAGE_BUTTON},
    {NODE_SEARCH, NODE_TOOLS, WIDGET_TYPE_BUTTON, SEARCH_BUTTON},
    {NODE_DASHBOARD_LIGHTING, NODE_TOOLS, WIDGET_TYPE_BUTTON, LIGHTING_BUTTON},
};

// The keys reach it after the panels.
constexpr MenuItemTemplate BottomBarRows[] = {
    {NODE_BOTTOM_BAR, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_DEFAULTS, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, Command(STR_DASH_DEFAULTS, ConfirmLoadOptimizedDefaults)},
    {NODE_SAVE, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, Command(STR_DASH_SAVE_AND_EXIT, OpenSaveChangesPage)},
    {NODE_ADVANCED, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, Command(STR_DASH_ADVANCED_MODE, LeaveDashboardToAdvanced)},
    {NODE_FAQ, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, FAQ_BUTTON},
};

// Serves both templates, the one for the page with its top bar and the one for the bottom bar.
constexpr LayoutRun DashboardLayout[] = {
    {NODE_PAGE, Theme::Page},
    {NODE_TOP_BAR, Theme::Bar, At(0, PAGE_HEADER_HEIGHT), Size(1024, TOOL_BAR_HEIGHT)},
    {NODE_CLOCK, Theme::Clock, At(24, 4)},
    {NODE_TOOLS, At(228, 9), Size(788, 30), With(Attribute::ItemGap, 4), With(Attribute::NoWrap)},
    {NODE_DASHBOARD_LANGUAGE, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_LANGUAGE)},
    {NODE_SEARCH, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_SEARCH)},
    {NODE_DASHBOARD_LIGHTING, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_LIGHTING)},

    {NODE_BOTTOM_BAR, Theme::Bar, At(0, Theme::BottomBarTop), Size(1024, Theme::BottomBarHeight)},
    {NODE_DEFAULTS, Theme::BarButton, BottomBarPlace(4)},
    {NODE_SAVE, Theme::BarButton, BottomBarPlace(3)},
    {NODE_ADVANCED, Theme::BarButton, BottomBarPlace(2)},
    {NODE_FAQ, Theme::BarButton, BottomBarPlace(1), With(Attribute::ReportPointer)},
};

bool BuildDashboard() {
  if (!BuildSetupPage(gDashboardRoot, DashboardTemplate, DashboardLayout)) return false;
  SetupTreeNode* Page = gDashboardRoot;
  AppendPageFrame(Page, STR_DASH_TITLE);
  // The chain stops at the first panel that fails. The tuning panel is made before the boot panel,
  // which needs its card in order to hide it.
  const bool IsWhole = AppendConnectorPanels(Page) && AppendSensorPanels(Page) &&
                       AppendBootPanel(Page, AppendTuningPanel(Page)) &&
                       AppendMenuItems(Page, BottomBarRows, DashboardLayout);
  // A page that lacks a part is freed as a whole, and EnterDashboard then leaves the shown page as
  // it is.
  if (!IsWhole) FreeSetupSubtree(Page);
  return IsWhole;
}

void ShowSettings(bool ForceProfileDisabled) {
  // Comes first, so that the steps below show a mode that agrees with the switches. It can mark
  // the variables as changed.
  SyncTuningMode();
  BuildDashboardBootList();
  // Marks the profile list for a reset, so it runs before the tree is reread.
  UpdateMemoryProfileLine(ForceProfileDisabled);
  RereadSetupTree(gDashboardRoot);
  UpdateTuningDisplay();
  // The settings are loaded before the graph is refreshed, or it would be drawn without them.
  LoadFanSettings();
  RefreshDashboardFanGraph();
}

}  // namespace

// The first test matters before anything is built: two empty pages would compare as equal.
bool IsDashboardShown() { return gShownPage && gShownPage.Get() == gDashboardRoot.Get(); }

void EnterDashboard() {
  if (!gDashboardRoot && !BuildDashboard()) return;
  // Values are refreshed before the page becomes current, so that it does not appear with those of
  // the last visit.
  ShowSettings(false);
  StartSensors();
  MakePageCurrent(gDashboardRoot, FindItemById(gDashboardRoot, NODE_ADVANCED));
}

void LeaveDashboardToAdvanced() {
  // The sensors were started for the dashboard, so they stop before the other page shows.
  StopSensors();
  ShowAdvancedMode();
}

void OnModeToggleKey() {
  if (IsDashboardShown()) return LeaveDashboardToAdvanced();
  // When the shown page is neither of the two, the key has no effect.
  if (gShownPage.Get() == gAdvancedPage.Get()) EnterDashboard();
}

void ReloadDashboardValues(bool AreStandardDefaults) {
  // A dashboard that is not current needs no reload, since EnterDashboard refreshes it anyway.
  // After standard defaults the profile list is set to "Disabled" instead of asking the board.
  if (gDashboardRoot && gCurrentPage.Get() == gDashboardRoot.Get()) ShowSettings(AreStandardDefaults);
}
