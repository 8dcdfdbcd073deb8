/*
 * Builds the fan page from a template and a layout table and connects its controls to one FanDraft
 * per fan. A handler changes the draft of the shown fan, then calls ShowFan, which writes that
 * draft to the widgets; the chart's points are the one thing read back from a widget. gShownFan
 * picks the draft, and gIsChoosingFan greys the controls while a tab has the focus. OpenFanPage
 * has to load the settings and the drafts before anything is shown.
 */
#include "screens/fans/FanPage.h"

#include "artwork/Containers.h"
#include "artwork/FanPage.h"
#include "gui/widgets/buttons/ActionItem.h"
#include "gui/widgets/buttons/CheckBox.h"
#include "gui/widgets/charts/FanCurveChart.h"
#include "screens/Theme.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/fans/FanDraft.h"
#include "screens/fans/FanSettings.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Fans.h"

SetupPage gFanPageRoot;

namespace {

// The tab and profile ids must stay contiguous, because ProfileNode and the loops in ShowFan
// calculate with them.
enum : NODE_ID {
  NODE_PAGE = 1,
  NODE_VEIL,
  NODE_BOX,
  NODE_TITLE,
  NODE_DESCRIPTION,
  NODE_TITLE_RULE,
  NODE_OPTIMIZE_ALL,
  NODE_TAB_RULE,
  NODE_CONTROL_TYPE,
  NODE_GRID,
  NODE_CHART,
  NODE_POINT,
  NODE_FAN_OFF,
  NODE_FAN_OFF_NAME,
  NODE_BUTTON_RULE,
  NODE_UNDO,
  NODE_APPLY,
  NODE_EXIT,
  NODE_TAB_CPU,
  NODE_TAB_CHASSIS_1,
  NODE_TAB_CHASSIS_2,  // in the order of FAN_HEADER
  NODE_STANDARD,
  NODE_SILENT,
  NODE_TURBO,
  NODE_MANUAL,
  NODE_FULL_SPEED,  // in the order of FAN_PROFILE
};

constexpr UINT8 GREYED_ALPHA = 0x60;

// Indexed by FAN_HEADER. Each fan keeps its own edits while another tab is shown.
FanDraft gDrafts[FAN_COUNT];
FAN_HEADER gShownFan;
// While a fan's tab has the focus it is not yet clear which fan is meant, and the controls rest.
bool gIsChoosingFan;

FanDraft& Draft() { return gDrafts[gShownFan]; }
SetupTreeNode* NodeOf(NODE_ID Id) { return FindNodeById(gFanPageRoot, Id); }
// Standard is 22, so Manual, the fourth profile, gives 22 + 3 = 25, which is NODE_MANUAL.
NODE_ID ProfileNode(FAN_PROFILE Profile) { return NODE_STANDARD + static_cast<NODE_ID>(Profile); }

// ---- From the draft to the widgets

void SetState(NODE_ID Id, bool IsThere, bool IsEnabled = true) {
  // Hidden wins: IsEnabled counts only for an item that is there.
  const WidgetState State = !IsThere ? WidgetState::Hidden : IsEnabled ? WidgetState::Normal : WidgetState::Greyed;
  if (SetupItem* Item = FindItemById(gFanPageRoot, Id)) Item->SetAccessState(State);
}

void MarkChosen(NODE_ID Id, bool IsChosen) {
  CSetupItemWidget* Button = FindWidgetById(gFanPageRoot, Id);
  if (!Button) return;
  const Argb Text = IsChosen ? Theme::Accent : Theme::Text;
  // The third colour stays the greyed one whether or not the button is chosen.
  Button->TextColors = {Text, Text, Theme::Greyed, Text, Text};
  Button->FillColors.Normal = IsChosen ? Theme::Raised : Theme::Surface;
  Button->UpdateAppearance();
}

// Such a control can still be reached with the keys, which wakes it.
void SetResting(NODE_ID Id) {
  CSetupItemWidget* Widget = FindWidgetById(gFanPageRoot, Id);
  if (!Widget) return;
  // Only the look and the reach of the pointer change here; the access state remains as SetState
  // left it. Once the focus leaves the tab, FanTab::OnFocusChanged clears the flag and ShowFan
  // comes back here to undo both.
  Widget->GreyedLook = gIsChoosingFan;
  Widget->GetView()->SetHitTestable(!gIsChoosingFan);
  Widget->UpdateAppearance();
}

void ShowChart() {
  auto* Chart = FindWidgetById<CFanCurveChart>(gFanPageRoot, NODE_CHART);
  CSetupItemWidget* Grid = FindWidgetById(gFanPageRoot, NODE_GRID);
  if (!Chart || !Grid) return;
  Chart->Record = Draft().Applied;
  Chart->StartAlongAxis = Draft().FanOff;
  // Set apart from Record, whose manual curve is the applied one, while these points may hold
  // edits.
  Chart->SetPointPositions(Draft().Points);
  Chart->SetEditMode(Draft().Applied.Profile);
  Chart->GetView()->SetAlpha(gIsChoosingFan ? GREYED_ALPHA : ALPHA_OPAQUE);
  // Fading the chart is only a matter of looks, so each handle is closed to the pointer as well.
  for (CView& Handle : Chart->GetFocusTarget()->Children()) Handle.SetHitTestable(!gIsChoosingFan);
  Grid->Pictures.Normal = {gIsChoosingFan ? PICTURE_FAN_GRID_GREYED : PICTURE_FAN_GRID};
  Grid->UpdateAppearance();
}

// Brings the whole page in line with the draft, and is called after every change to it. Access
// states go to the items before the tree is refreshed; colours, alpha and the chart go to the
// widgets afterwards.
void ShowFan() {
  const FanRecord& Record = Draft().Applied;
  // A fan of the Fixed type, as LoadRecord makes the CPU fan, has no choice of drive to offer.
  SetState(NODE_CONTROL_TYPE, Record.ControlType != FAN_CONTROL_TYPE::Fixed);
  SetState(NODE_FAN_OFF, Record.HasFanOff, Draft().IsManual());
  // The name is not among the controls that SetResting handles below, so its state takes
  // gIsChoosingFan into account here.
  SetState(NODE_FAN_OFF_NAME, Record.HasFanOff, Draft().IsManual() && !gIsChoosingFan);
  // Both grey out again as soon as the edits are applied, undone or dragged back to where they
  // were.
  for (const NODE_ID Id : {NODE_UNDO, NODE_APPLY}) SetState(Id, true, Draft().HasEdits());
  // Makes the switch ask ControlTypeSwitch::GetValue again, since the shown fan or its drive may
  // have changed.
  RereadSetupTree(NodeOf(NODE_CONTROL_TYPE));
  RefreshSetupTree(gFanPageRoot);

  if (auto* Toggle = FindWidgetById<CActionItem>(gFanPageRoot, NODE_FAN_OFF)) {
    Toggle->Toggled = Draft().FanOff;
    Toggle->GetView()->SetAlpha(Draft().IsManual() && !gIsChoosingFan ? ALPHA_OPAQUE : GREYED_ALPHA);
  }
  // For NODE_TAB_CHASSIS_1 the difference is 20 - 19 = 1, the place of that fan in FAN_HEADER.
  for (NODE_ID Id = NODE_TAB_CPU; Id <= NODE_TAB_CHASSIS_2; ++Id) MarkChosen(Id, Id - NODE_TAB_CPU == gShownFan);
  for (NODE_ID Id = NODE_STANDARD; Id <= NODE_FULL_SPEED; ++Id) {
    MarkChosen(Id, Id == ProfileNode(Record.Profile));
    SetResting(Id);
  }
  for (const NODE_ID Id : {NODE_CONTROL_TYPE, NODE_FAN_OFF, NODE_UNDO, NODE_APPLY}) SetResting(Id);
  ShowChart();
}

void ShowFanAndFocusProfile() {
  ShowFan();
  // If a tab had the focus, this takes it away, so FanTab::OnFocusChanged runs and wakes the
  // controls.
  FocusNode(NodeOf(ProfileNode(Draft().Applied.Profile)));
}

// ---- What the user does

class FanTab final : public SetupItem {
 public:
  explicit FanTab(FAN_HEADER Which) : Fan(Which) {}

  // Nothing is loaded here: a fan with pending edits comes back with them.
  void OnActivated(WidgetEvent&) override {
    gShownFan = Fan;
    ShowFanAndFocusProfile();
  }
  // Getting the focus does not change gShownFan, so the page shows the earlier fan, greyed, until
  // a tab is activated. When the focus goes from one tab to another, the loss has to arrive before
  // the gain, or the flag would end up false.
  void OnFocusChanged(bool Gained) override {
    gIsChoosingFan = Gained;
    ShowFan();
  }

 private:
  const FAN_HEADER Fan;
};

class ControlTypeSwitch final : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_BOOLEAN; }
  TypedValue GetValue() override {
    // True stands for PWM. A Fixed fan gives false, but ShowFan hides the switch for it.
    return TypedValue::FromNumber(Draft().Applied.ControlType == FAN_CONTROL_TYPE::Pwm);
  }
  void OnActivated(WidgetEvent& Event) override {
    // An event without a number counts as 0 and selects DC.
    Draft().ChooseControlType(Event.Number.value_or(0) ? FAN_CONTROL_TYPE::Pwm : FAN_CONTROL_TYPE::Dc);
    ShowFanAndFocusProfile();
  }
};

// One instance per profile, so that the template table can name a handler without arguments.
template <FAN_PROFILE Profile>
void OnProfileButton() {
  // Takes effect at once, without Apply, and drops pending edits of this fan.
  Draft().ChooseProfile(Profile);
  ShowFan();
}

void OnChartPointsChanged() {
  if (auto* Chart = FindWidgetById<CFanCurveChart>(gFanPageRoot, NODE_CHART))
    Draft().Points = Chart->GetPointPositions();
  // Passes the points on to the chart again and lets HasEdits decide about Undo and Apply.
  ShowFan();
}

void OnFanOffToggle() {
  // Changes the draft only; the fan itself follows on Apply.
  Draft().FanOff = !Draft().FanOff;
  ShowFan();
}

void OnUndo() {
  Draft().Undo();
  // With no edits left the Undo button is greyed, so the focus moves on to the profile button. The
  // same goes for OnApply.
  ShowFanAndFocusProfile();
}

void OnApply() {
  Draft().Apply();
  ShowFanAndFocusProfile();
}

void OnOptimizeAll() {
  // The calibration comes first, because LoadFanSettings derives each fan's lowest duty from the
  // variables it writes.
  RequestFanCalibration();
  if (!LoadFanSettings()) return;
  // Replaces all the drafts, so pending edits are lost for the fans that are not shown too.
  for (const FAN_HEADER Fan : FAN_HEADERS) gDrafts[Fan].LoadWithinLimits(Fan);
  ShowSetupPage(gFanPageRoot);  // the board may have shown a box of its own
  ShowFanAndFocusProfile();
}

// Reached from the Exit button and from cancelling the page. Pending edits are not applied; the
// next OpenFanPage loads over them.
void OnFanPageExit() {
  RefreshDashboardFanGraph();
  // The page underneath may show values that changed here, so its texts are renewed before it
  // returns.
  UpdateSetupTreeTexts(gCurrentPage);
  ReturnToCurrentPage();
}

class FanPageRoot final : public SetupItem {
  void OnCancelled() override { OnFanPageExit(); }
};

// ---- The page

using enum FAN_PROFILE;

// The five points are children of the chart, one for each point of a curve, and share one id so
// that a single layout run serves them all. The profile buttons are listed as they stand on the
// screen, with full speed before manual, unlike their ids.
constexpr MenuItemTemplate FanPageTemplate[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<FanPageRoot>()},
    {NODE_VEIL, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BOX, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_TITLE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_FANS_TITLE)},
    {NODE_DESCRIPTION, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_FANS_DESCRIPTION)},
    {NODE_TITLE_RULE, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_OPTIMIZE_ALL, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_OPTIMIZE_ALL, OnOptimizeAll)},
    {NODE_TAB_RULE, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_TAB_CPU, NODE_PAGE, WIDGET_TYPE_BUTTON, ItemOf<FanTab, FAN_CPU>(STR_FAN_NAME_CPU)},
    {NODE_TAB_CHASSIS_1, NODE_PAGE, WIDGET_TYPE_BUTTON, ItemOf<FanTab, FAN_CHASSIS_1>(STR_FAN_NAME_CHASSIS_1)},
    {NODE_TAB_CHASSIS_2, NODE_PAGE, WIDGET_TYPE_BUTTON, ItemOf<FanTab, FAN_CHASSIS_2>(STR_FAN_NAME_CHASSIS_2)},
    {NODE_CONTROL_TYPE, NODE_PAGE, WIDGET_TYPE_CHECK_BOX, ItemOf<ControlTypeSwitch>()},
    {NODE_GRID, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_CHART, NODE_PAGE, WIDGET_TYPE_FAN_CURVE_CHART, Command(OnChartPointsChanged)},
    {NODE_POINT, NODE_CHART, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_POINT, NODE_CHART, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_POINT, NODE_CHART, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_POINT, NODE_CHART, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_POINT, NODE_CHART, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_STANDARD, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_STANDARD, OnProfileButton<Standard>)},
    {NODE_SILENT, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_SILENT, OnProfileButton<Silent>)},
    {NODE_TURBO, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_TURBO, OnProfileButton<Turbo>)},
    {NODE_FULL_SPEED, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_FULL_SPEED, OnProfileButton<FullSpeed>)},
    {NODE_MANUAL, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_MANUAL, OnProfileButton<Manual>)},
    {NODE_FAN_OFF, NODE_PAGE, WIDGET_TYPE_ACTION_ITEM, Command(OnFanOffToggle)},
    {NODE_FAN_OFF_NAME, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_FANS_FAN_OFF)},
    {NODE_BUTTON_RULE, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_UNDO, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_UNDO, OnUndo)},
    {NODE_APPLY, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_APPLY, OnApply)},
    {NODE_EXIT, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FANS_EXIT, OnFanPageExit)},
};

// Tabs stand 55 apart and are 47 high, which leaves 8 between them.
constexpr auto TabButton = Join(Theme::Button, Size(128, 47));
// Profile buttons stand 85 apart and are 80 wide, which leaves 5 between them.
constexpr auto ProfileButton = Join(Theme::Button, Size(80, 47));
constexpr auto TogglePictures =
    Join(Image(PICTURE_FAN_OFF_CLEAR), With(Attribute::PictureImageFocused, PICTURE_FAN_OFF_CLEAR_FOCUSED),
         With(Attribute::PictureImageHover, PICTURE_FAN_OFF_SET),
         With(Attribute::PictureImageHoverFocused, PICTURE_FAN_OFF_SET_FOCUSED));

// The points have a size but no place, as the chart puts them where SetPointPositions says. The
// plot inset of 10 is half of a point's 20, which leaves room for a point centred on the edge of
// the plot.
constexpr LayoutRun FanPageLayout[] = {
    {NODE_PAGE, Theme::FullScreen},
    {NODE_VEIL, Theme::Veil},
    {NODE_BOX, At(106, 76), Size(812, 616), Theme::Dialog},
    {NODE_TITLE, At(130, 94), Size(761, 30), Theme::Title},
    {NODE_DESCRIPTION, At(130, 125), Size(761, 48), Theme::Note},
    {NODE_TITLE_RULE, At(107, 184), Size(810, 1), Theme::Rule},
    {NODE_OPTIMIZE_ALL, At(133, 254), Size(128, 35), Theme::Button},
    {NODE_TAB_RULE, At(133, 305), Size(128, 1), Theme::Rule},
    {NODE_TAB_CPU, At(133, 322), TabButton},
    {NODE_TAB_CHASSIS_1, At(133, 377), TabButton},
    {NODE_TAB_CHASSIS_2, At(133, 432), TabButton},
    {NODE_CONTROL_TYPE, At(734, 208), Theme::Switch, With(Attribute::SwitchStyle, SwitchStyle::FanMode)},
    {NODE_GRID, At(304, 233), Size(546, 289)},
    {NODE_CHART, At(325, 244), Size(515, 266), With(Attribute::PlotX, 10), With(Attribute::PlotY, 10),
     With(Attribute::CurveColor, Theme::Accent), With(Attribute::TextColorGreyed, Theme::Greyed)},
    {NODE_POINT, Size(20, 20), Image(PICTURE_CHART_POINT),
     With(Attribute::PictureImageHover, PICTURE_CHART_POINT_HOVER)},
    {NODE_STANDARD, At(335, 548), ProfileButton},
    {NODE_SILENT, At(420, 548), ProfileButton},
    {NODE_TURBO, At(505, 548), ProfileButton},
    {NODE_FULL_SPEED, At(590, 548), ProfileButton},
    {NODE_MANUAL, At(675, 548), ProfileButton},
    {NODE_FAN_OFF, At(771, 563), Size(18, 18), TogglePictures},
    {NODE_FAN_OFF_NAME, At(797, 560), Size(110, 24), Theme::Small, With(Attribute::TextColorGreyed, Theme::Greyed)},
    {NODE_BUTTON_RULE, At(107, 624), Size(810, 1), Theme::Rule},
    {NODE_UNDO, At(480, 641), Size(130, 35), Theme::Button},
    {NODE_APPLY, At(622, 641), Size(130, 35), Theme::PrimaryButton},
    {NODE_EXIT, At(764, 641), Size(130, 35), Theme::Button},
};

}  // namespace

void OpenFanPage() {
  // The settings are read first, so on a board without them no page is built.
  if (!LoadFanSettings() || !BuildSetupPage(gFanPageRoot, FanPageTemplate, FanPageLayout)) return;
  for (const FAN_HEADER Fan : FAN_HEADERS) gDrafts[Fan].Load(Fan);
  gShownFan = FAN_CPU;
  // The page may have been left while a tab had the focus, so the flag is reset.
  gIsChoosingFan = false;
  ShowSetupPage(gFanPageRoot);
  ShowFanAndFocusProfile();
}

void OnFanPageKey() {
  // Opening reloads every draft, so a key let through while the fan page is up would discard the
  // edits there.
  if (gShownPage.Get() == gAdvancedPage.Get() || IsDashboardShown()) OpenFanPage();
}
