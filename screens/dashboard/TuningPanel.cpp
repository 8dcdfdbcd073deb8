#include "artwork/Dashboard.h"
#include "gui/widgets/pictures/CrossFadeWidget.h"
#include "screens/board/TuningMode.h"
#include "screens/dashboard/Panels.h"
#include "strings/Dashboard.h"

namespace {

using namespace DashboardGrid;

enum : NODE_ID {
  NODE_CARD = 1,
  NODE_TITLE,
  NODE_DESCRIPTION,
  NODE_ICON,
  NODE_BALANCE,
  NODE_PERFORMANCE,
  NODE_QUIET,
  NODE_ENERGY_SAVING,
  NODE_PREVIOUS,
  NODE_MODE,
  NODE_NEXT
};

struct MODE_LOOK {
  EFI_STRING_ID Name;
  Argb Color;
  UINT16 Icon, Balance;
};

// By TUNING_MODE.
constexpr MODE_LOOK MODE_LOOKS[] = {
    {STR_DASH_MODE_POWER_SAVING, 0xFF6CE55A, PICTURE_MODE_POWER_SAVING, PICTURE_BALANCE_POWER_SAVING},
    {STR_DASH_MODE_NORMAL, 0xFFFFFFFF, PICTURE_MODE_NORMAL, PICTURE_BALANCE_NORMAL},
    {STR_DASH_MODE_OPTIMAL, 0xFFFF0037, PICTURE_MODE_OPTIMAL, PICTURE_BALANCE_OPTIMAL},
    {STR_DASH_MODE_CUSTOMIZED, Theme::Accent, PICTURE_MODE_CUSTOMIZED, PICTURE_BALANCE_CUSTOMIZED},
};

Weak<SetupTreeNode> gCard;
TUNING_MODE gShownMode;

void ShowPicture(NODE_ID Id, UINT16 Picture, FadeMode Transition, bool Animate) {
  auto* Fader = FindWidgetById<CCrossFadeWidget>(gCard, Id);
  if (!Fader) return;
  Fader->TransitionMode = Transition;
  Fader->BackLayer->SetImage(Fader->FrontLayer->GetImage());
  Fader->SetImageId(Picture);
  if (Animate) Fader->StartTransition();
}

void ShowMode(bool Animate) {
  SetupTreeNode* Button = FindNodeById(gCard, NODE_MODE);
  if (!Button || !Button->Widget) return;
  gShownMode = GetTuningMode();
  const auto& [Name, Color, Icon, Balance] = MODE_LOOKS[static_cast<UINTN>(gShownMode)];
  Button->Widget->TextColors = Always(Color);
  Button->Item->SetStringId(Name);
  RefreshSetupTree(Button);
  Button->Widget->UpdateAppearance();
  ShowPicture(NODE_ICON, Icon, FadeMode::Grow, Animate);
  ShowPicture(NODE_BALANCE, Balance, FadeMode::Slide, Animate);
}

// The arrows go round the modes that can be chosen. Customized is only ever reached through the forms.
void StepMode(bool Forwards) {
  const UINT8 First = static_cast<UINT8>(HasPowerSavingMode() ? TUNING_MODE::PowerSaving : TUNING_MODE::Normal);
  const UINT8 Last = static_cast<UINT8>(TUNING_MODE::Optimal), Mode = static_cast<UINT8>(GetTuningMode());
  const UINT8 Next = Mode < Last ? Mode + 1 : First, Previous = Mode > First ? Mode - 1 : Last;
  SetTuningMode(static_cast<TUNING_MODE>(Forwards ? Next : Previous));
  ShowMode(true);
}

void OnTuningNext() { StepMode(true); }
void OnTuningPrevious() { StepMode(false); }

// With the keys, Enter on the mode's name does the same.
class Arrow final : public SetupItem {
  bool IsFocusable() const override { return false; }
};

constexpr MenuItemTemplate TuningRows[] = {
    {NODE_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_TUNING)},
    {NODE_DESCRIPTION, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_TUNING_DESCRIPTION)},
    {NODE_ICON, NODE_CARD, WIDGET_TYPE_CROSS_FADE, Command(OnTuningNext)},
    {NODE_BALANCE, NODE_CARD, WIDGET_TYPE_CROSS_FADE, Command(OnTuningNext)},
    {NODE_PERFORMANCE, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_PERFORMANCE)},
    {NODE_QUIET, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_QUIET)},
    {NODE_ENERGY_SAVING, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_ENERGY_SAVING)},
    {NODE_PREVIOUS, NODE_CARD, WIDGET_TYPE_BUTTON, ItemOf<Arrow>(0, OnTuningPrevious)},
    {NODE_MODE, NODE_CARD, WIDGET_TYPE_BUTTON, Command(STR_DASH_MODE_NORMAL, OnTuningNext)},
    {NODE_NEXT, NODE_CARD, WIDGET_TYPE_BUTTON, ItemOf<Arrow>(0, OnTuningNext)},
};

constexpr auto ArrowLook(UINT16 Normal, UINT16 Hover) {
  return Join(Size(25, 25), Image(Normal), With(Attribute::PictureImageHover, Hover),
              With(Attribute::ReportUnfocusable));
}

constexpr LayoutRun TuningLayout[] = {
    {NODE_CARD, At(Right, Top), Size(RightWidth, TuningHeight), Theme::PanelBox},
    {NODE_TITLE, CardTitle, Width(200)},
    {NODE_DESCRIPTION, At(16, 32), Size(196, 34), Theme::Tiny},
    {NODE_ICON, At(218, 12), Size(50, 50), Image(PICTURE_MODE_NORMAL)},
    {NODE_PERFORMANCE, At(40, 72), Size(200, 18), Theme::Tiny, Align(Alignment::Center)},
    {NODE_BALANCE, At(95, 90), Size(90, 80), Image(PICTURE_BALANCE_NORMAL)},
    {NODE_QUIET, At(8, 154), Size(84, 18), Theme::Tiny, Align(Alignment::End)},
    {NODE_ENERGY_SAVING, At(188, 154), Size(90, 18), Theme::Tiny},
    {NODE_PREVIOUS, At(16, 187), ArrowLook(PICTURE_DASH_PREVIOUS, PICTURE_DASH_PREVIOUS_HOVER)},
    {NODE_MODE, At(48, 184), Size(184, 32), Theme::Button, Face(FONT_BOLD)},
    {NODE_NEXT, At(239, 187), ArrowLook(PICTURE_DASH_NEXT, PICTURE_DASH_NEXT_HOVER)},
};

}  // namespace

SetupTreeNode* AppendTuningPanel(SetupTreeNode* Page) {
  gCard = AppendMenuItems(Page, TuningRows, TuningLayout);
  return gCard;
}

void UpdateTuningDisplay() { ShowMode(false); }

void FollowTuningSwitches() {
  SyncTuningMode();
  if (GetTuningMode() != gShownMode) ShowMode(true);
}
