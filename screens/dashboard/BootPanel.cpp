/*
 * Shows the boot order as a card on the dashboard, with the boot menu button below it.
 * AppendBootPanel makes the nodes, and BuildDashboardBootList fills the list from the cached order
 * afterwards and whenever that order may have changed. Dropping a row writes the new order back to
 * the cache, while the switch button lets the card grow over the tuning card and shrink again.
 */
#include "engine/boot/options/OptionKind.h"
#include "engine/variables/Variables.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/buttons/Button.h"
#include "gui/widgets/scrolling/ScrollContainer.h"
#include "screens/dashboard/Panels.h"
#include "screens/dialogs/BootMenuPopup.h"
#include "screens/menus/BootOrderList.h"
#include "strings/Dashboard.h"

namespace {

using namespace DashboardGrid;

enum : NODE_ID { NODE_CARD = 1, NODE_TITLE, NODE_HINT, NODE_SWITCH_ALL, NODE_LIST, NODE_BOOT_MENU };

constexpr INT32 BOOT_MENU_TOP = Bottom - Theme::ButtonHeight, CARD_BOTTOM = BOOT_MENU_TOP - Gap;
constexpr INT32 CARD_TOP = Top + TuningHeight + Gap;
constexpr INT32 LIST_TOP = 66, LIST_MARGIN = 8;

Weak<SetupTreeNode> gCard, gTuningCard;
bool gBootListExpanded;

// A drop goes straight into the cached order, where the forms see it and a save or a discard deals with it.
class DashboardBootList final : public BootOrderList {
  void OnActivated(WidgetEvent& Event) override {
    const std::span<UINT16> Cached = CachedOrder(BOOT_OPTION_KIND);
    // Has to be compared before the base class handles the drop. If the cached order changed after
    // the list was built, the drop is given up and the list rebuilt, so that it can't overwrite
    // the newer order.
    const bool IsCurrent = std::ranges::equal(GetOrder(), Cached);
    BootOrderList::OnActivated(Event);
    if (!IsCurrent) return BuildDashboardBootList();
    // The comparison showed both orders to be equally long, so a drop that only rearranges rows
    // fits the cached span.
    std::ranges::copy(GetOrder(), Cached.begin());
    gVariablesChanged = true;
  }
};

void OnSwitchAll() {
  auto* List = FindWidgetById<CScrollContainer>(gCard, NODE_LIST);
  if (!List || !gTuningCard) return;
  gBootListExpanded = !gBootListExpanded;
  // The tuning card makes way first, since the grown card covers its place.
  gTuningCard->Item->SetAccessState(gBootListExpanded ? WidgetState::Hidden : WidgetState::Normal);
  RefreshSetupTree(gTuningCard);

  // The bottom edge stays put; growing adds TuningHeight + Gap to the height.
  const INT32 CardTop = gBootListExpanded ? Top : CARD_TOP;
  gCard->GetView()->SetY(ScaleY(CardTop));
  gCard->GetView()->SetHeight(ScaleY(CARD_BOTTOM - CardTop));
  // The list gets the card's height less 66 above and 8 below: a card of 300 leaves 226.
  List->GetView()->SetHeight(ScaleY(CARD_BOTTOM - CardTop - LIST_TOP - LIST_MARGIN));
  List->ResetScroll();
}

constexpr MenuItemTemplate BootRows[] = {
    {NODE_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_BOOT_PRIORITY)},
    {NODE_HINT, NODE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_BOOT_HINT)},
    {NODE_SWITCH_ALL, NODE_CARD, WIDGET_TYPE_BUTTON, Command(STR_DASH_SWITCH_ALL, OnSwitchAll)},
    {NODE_LIST, NODE_CARD, WIDGET_TYPE_SCROLL_CONTAINER, ItemOf<DashboardBootList>()},
    {NODE_BOOT_MENU, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_DASH_BOOT_MENU, OpenBootMenu)},
};

// The last entry styles the rows that BuildDashboardBootList adds later, not a row of the
// template.
constexpr LayoutRun BootLayout[] = {
    {NODE_CARD, At(Right, CARD_TOP), Size(RightWidth, CARD_BOTTOM - CARD_TOP), Theme::PanelBox},
    {NODE_TITLE, CardTitle, Width(156)},
    {NODE_SWITCH_ALL, At(172, 10), Size(92, 24), Theme::Button, Font(Theme::TinySize)},
    {NODE_HINT, At(16, 38), Size(RightWidth - 20, 18), Theme::Tiny},
    {NODE_LIST, At(0, LIST_TOP), Size(RightWidth, CARD_BOTTOM - CARD_TOP - LIST_TOP - LIST_MARGIN),
     With(Attribute::Orientation, Axis::Vertical), With(Attribute::ItemGap, Gap),
     With(Attribute::AccentColor, Theme::Greyed)},
    {NODE_BOOT_MENU, At(Right, BOOT_MENU_TOP), Size(RightWidth, Theme::ButtonHeight), Theme::Button},
    {NODE_BOOT_OPTION, BootOptionRow, At(16, 0), Size(RightWidth - 32, 48), Font(Theme::SmallSize)},
};

}  // namespace

bool AppendBootPanel(SetupTreeNode* Page, SetupTreeNode* TuningCard) {
  // A new page starts with the small card, as the layout has it.
  gBootListExpanded = false;
  gTuningCard = TuningCard;
  gCard = AppendMenuItems(Page, BootRows, BootLayout);
  return gCard && TuningCard;
}

void BuildDashboardBootList() {
  auto* List = FindItemById<DashboardBootList>(gCard, NODE_LIST);
  if (!List) return;
  List->Build(CachedOrder(BOOT_OPTION_KIND), BootLayout);
  RefreshSetupTree(List->Node);
}
