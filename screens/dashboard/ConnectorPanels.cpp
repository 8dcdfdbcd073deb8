/*
 * Fills two dashboard cards: the memory slots with the choice of a memory profile, and the drive
 * ports. AppendConnectorPanels makes both from templates and adds one label per connector through
 * a shared helper. The connector texts are set at that point, while UpdateMemoryProfileLine can be
 * called again to bring the profile list and its description up to date with the board.
 */
#include "engine/board/BoardSetup.h"
#include "engine/lib/HiiString.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/BoardInformation.h"
#include "platform/services/SetupVariable.h"
#include "screens/board/Connectors.h"
#include "screens/dashboard/Panels.h"
#include "strings/Dashboard.h"

namespace {

using namespace DashboardGrid;

enum : NODE_ID {
  NODE_MEMORY_CARD = 1,
  NODE_DRIVE_CARD,
  NODE_TITLE,
  NODE_CONNECTOR,
  NODE_RULE,
  NODE_PROFILE_NAME,
  NODE_PROFILE,
  NODE_PROFILE_TEXT
};

// The fourth memory line starts at 34 + 3 * 24 = 106 and ends at 130, just above the rule at 138.
// The seventh port ends at 202.
constexpr INT32 FIRST_LINE = 34, LINE_HEIGHT = 24;
constexpr UINT8 EMPTY_CONNECTOR_ALPHA = 0x70;

// The drop-down of the profiles that the memory supports, which ends with "Disabled". The next node describes the
// chosen one.
class MemoryProfileList final : public ListSource {
 public:
  void Update(bool ForceDisabled) {
    const UINT8 Support = Protocol ? Protocol->GetSupport() : 0;
    ProfileCount = 0;
    // A value beyond the two flags together is taken as no support at all.
    if (Support <= (MEMORY_PROFILE_1_SUPPORTED | MEMORY_PROFILE_2_SUPPORTED)) {
      if (Support & MEMORY_PROFILE_1_SUPPORTED) Options[ProfileCount++] = STR_DASH_PROFILE_1;
      if (Support & MEMORY_PROFILE_2_SUPPORTED) Options[ProfileCount++] = STR_DASH_PROFILE_2;
    }
    // "Disabled" follows the last profile, so its index equals ProfileCount: 2 with both profiles,
    // 0 with none.
    Options[ProfileCount] = STR_DASH_PROFILE_DISABLED;

    UINT8 Current = NO_MEMORY_PROFILE;
    // A count above zero implies that the protocol was found. If the call fails, Current keeps its
    // starting value.
    if (ProfileCount > 0 && !ForceDisabled) Protocol->GetCurrent(&Current);
    // An index at or past the end of the profiles selects "Disabled".
    SelectedIndex = std::min<UINTN>(Current, ProfileCount);
    Node->Mark(NODE_RESET_VALUE);
    Describe();
  }

 private:
  // One more row than there are profiles. Stops and reports false at the first row that can't be
  // added.
  bool Fill(Vector<PoolString>& Rows) override {
    return std::all_of(Options, Options + ProfileCount + 1,
                       [&](EFI_STRING_ID Id) { return Rows.Append(GetHiiString(Id)); });
  }

  // When the board refuses, the list goes back to what holds.
  void OnChosen(UINTN Index) override {
    // Update asks the board again, so the selection shown is the one in force.
    if (Protocol && EFI_ERROR(Protocol->SetProfile(Index))) Update(false);
    Describe();
    RefreshSetupTree(Node->Parent);
  }

  void Describe() {
    // The description is found by position: NODE_PROFILE_TEXT has to stay directly behind
    // NODE_PROFILE in MemoryRows.
    SetupItem& Line = *Node->Next->Item;
    if (SelectedIndex == ProfileCount) return Line.SetStringId(STR_DASH_PROFILE_DISABLED);
    // A selection other than "Disabled" exists only with profiles, and these only with the
    // protocol, so it needs no test here.
    Line.SetText(ViewOfField(Protocol->ProfileName));
  }

  MEMORY_PROFILE_PROTOCOL* const Protocol = Locate<MEMORY_PROFILE_PROTOCOL>();
  EFI_STRING_ID Options[3] = {STR_DASH_PROFILE_DISABLED};
  UINTN ProfileCount = 0;
};

constexpr MenuItemTemplate MemoryRows[] = {
    {NODE_MEMORY_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_MEMORY_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_DRAM_STATUS)},
    {NODE_RULE, NODE_MEMORY_CARD, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_PROFILE_NAME, NODE_MEMORY_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_MEMORY_PROFILE)},
    {NODE_PROFILE, NODE_MEMORY_CARD, WIDGET_TYPE_DROP_DOWN, ItemOf<MemoryProfileList>()},
    {NODE_PROFILE_TEXT, NODE_MEMORY_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_PROFILE_DISABLED)},
};

constexpr MenuItemTemplate DriveRows[] = {
    {NODE_DRIVE_CARD, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_TITLE, NODE_DRIVE_CARD, WIDGET_TYPE_LABEL, Caption(STR_DASH_SATA_INFORMATION)},
};

constexpr LayoutRun ConnectorLayout[] = {
    {NODE_MEMORY_CARD, At(Left, SecondRow), Size(LeftWidth, SecondHeight), Theme::PanelBox},
    {NODE_DRIVE_CARD, At(Middle, SecondRow), Size(MiddleWidth, SecondHeight), Theme::PanelBox},
    {NODE_TITLE, CardTitle, Width(260)},
    {NODE_CONNECTOR, Height(LINE_HEIGHT), Theme::Small, With(Attribute::MaxLines, 1)},
    {NODE_RULE, At(16, 138), Size(LeftWidth - 32, 1), Theme::Rule},
    {NODE_PROFILE_NAME, At(16, 149), Size(96, 30), Theme::Heading},
    {NODE_PROFILE, At(116, 149), Size(168, 30), Theme::DropDown, Font(Theme::SmallSize)},
    {NODE_PROFILE_TEXT, At(16, 185), Size(LeftWidth - 32, 20), Theme::Tiny, With(Attribute::MaxLines, 1)},
};

// Kept as a plain SetupItem, but it comes from NODE_PROFILE, whose template makes a
// MemoryProfileList; the cast in UpdateMemoryProfileLine depends on that.
Weak<SetupItem> gProfileList;

// The empty connectors stand back, so that the eye finds the others.
void AppendConnectors(SetupTreeNode* Card, INT32 CardWidth, UINT8 Count, CONNECTOR_TEXT (*Describe)(UINT8)) {
  for (UINT8 Index = 0; Index < Count; ++Index) {
    SetupTreeNode* Line =
        AppendMenuItem(Card, NODE_CONNECTOR, WIDGET_TYPE_LABEL, PoolPtr<SetupItem>{new SetupItem}, ConnectorLayout);
    if (!Line) return;
    const CONNECTOR_TEXT Connector = Describe(Index);
    Line->Item->SetText(ViewOf(Connector.Text));
    Line->AddLayout(Join(At(Theme::Padding, FIRST_LINE + Index * LINE_HEIGHT), Width(CardWidth - Theme::Padding - Gap),
                         With(Attribute::Alpha, Connector.IsOccupied ? ALPHA_OPAQUE : EMPTY_CONNECTOR_ALPHA)));
  }
}

}  // namespace

bool AppendConnectorPanels(SetupTreeNode* Page) {
  SetupTreeNode* Memory = AppendMenuItems(Page, MemoryRows, ConnectorLayout);
  SetupTreeNode* Drives = AppendMenuItems(Page, DriveRows, ConnectorLayout);
  gProfileList = FindItemById(Memory, NODE_PROFILE);

  AppendConnectors(Memory, LeftWidth, DIMM_COUNT, GetDimmText);
  const auto* Setup = FindCachedVariable<SETUP_DATA>();
  // Hiding the ports leaves the card with its title. Without the setup variable the ports are
  // shown.
  if (!Setup || Setup->HideSataPorts != 1) AppendConnectors(Drives, MiddleWidth, PORT_COUNT, GetPortText);
  return Memory && Drives;
}

// Does nothing until the panels exist. ForceDisabled selects "Disabled" without asking the board
// for its current profile.
void UpdateMemoryProfileLine(bool ForceDisabled) {
  if (gProfileList) static_cast<MemoryProfileList*>(gProfileList.Get())->Update(ForceDisabled);
}
