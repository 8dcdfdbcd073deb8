/*
 * Builds the panel of live readings from the ENTRIES table and keeps it current with little work
 * per tick. BuildHardwareMonitor walks the table once, opens a headed section wherever the section
 * changes, and sets names and values in two columns. It also hands each value's InfoItem to the
 * MonitorItem at the panel's root. From then on that item's timer reads the values in table order
 * and repaints the whole panel at the end of a round.
 */
#include "screens/board/HardwareMonitor.h"

#include "screens/Theme.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/board/InfoItem.h"
#include "screens/run/SetupPointer.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Monitor.h"

namespace {

enum : NODE_ID { NODE_MONITOR = 1, NODE_TITLE, NODE_SECTION, NODE_RULE, NODE_NAME, NODE_VALUE };

struct MONITOR_ENTRY {
  EFI_STRING_ID Section;
  EFI_STRING_ID Name;
  SYSTEM_INFO Info;
};

// Entries of one section must stand together, because a heading is added wherever the section
// differs from the entry before. The order is also the order of reading.
constexpr MONITOR_ENTRY ENTRIES[] = {
    {STR_MONITOR_CPU, STR_MONITOR_FREQUENCY, SYSTEM_INFO::ProcessorClock},
    {STR_MONITOR_CPU, STR_MONITOR_TEMPERATURE, SYSTEM_INFO::ProcessorTemperature},
    {STR_MONITOR_CPU, STR_MONITOR_BUS_CLOCK, SYSTEM_INFO::BusClock},
    {STR_MONITOR_CPU, STR_MONITOR_RATIO, SYSTEM_INFO::CoreRatio},
    {STR_MONITOR_CPU, STR_MONITOR_CORE_VOLTAGE, SYSTEM_INFO::CoreVoltage},
    {STR_MONITOR_MEMORY, STR_MONITOR_FREQUENCY, SYSTEM_INFO::MemoryClock},
    {STR_MONITOR_MEMORY, STR_MONITOR_VOLTAGE, SYSTEM_INFO::MemoryVoltage},
    {STR_MONITOR_MEMORY, STR_MONITOR_CAPACITY, SYSTEM_INFO::MemorySize},
    {STR_MONITOR_VOLTAGE, STR_MONITOR_12V, SYSTEM_INFO::Rail12V},
    {STR_MONITOR_VOLTAGE, STR_MONITOR_5V, SYSTEM_INFO::Rail5V},
    {STR_MONITOR_VOLTAGE, STR_MONITOR_3V3, SYSTEM_INFO::Rail3V3},
};

constexpr INT32 LEFT = 12, INNER_WIDTH = MONITOR_PANEL_WIDTH - 2 * LEFT;
constexpr INT32 TITLE_HEIGHT = 39, SECTION_HEIGHT = 44, NAME_HEIGHT = 18, CELL_HEIGHT = 54, SECTION_GAP = 6;
constexpr INT32 REFRESH_TICKS = 1;

constexpr LayoutRun MonitorLayout[] = {
    {NODE_MONITOR, At(0, 0), Size(MONITOR_PANEL_WIDTH, MONITOR_PANEL_HEIGHT),
     With(Attribute::RefreshTicks, REFRESH_TICKS)},
    {NODE_TITLE, At(LEFT, 0), Size(INNER_WIDTH, TITLE_HEIGHT), Theme::Heading, TextColor(Theme::Text)},
    {NODE_RULE, Size(INNER_WIDTH, 1), Theme::Rule},
    {NODE_SECTION, Size(INNER_WIDTH, SECTION_HEIGHT), Theme::Heading},
    {NODE_NAME, Height(NAME_HEIGHT), Theme::Tiny},
    {NODE_VALUE, Height(22), Theme::Small},
};

// A sensor can be slow to answer, so each tick reads one, and the panel is painted once all have been read.
class MonitorItem final : public SetupItem {
 public:
  void OnTimer() override { RefreshHardwareMonitor(); }

  // Indexed like ENTRIES. The items belong to their nodes; a slot stays null when its node could
  // not be made.
  InfoItem* Values[std::size(ENTRIES)] = {};

 private:
  void RefreshHardwareMonitor() {
    // A busy pointer costs the tick but not the place in the round, as Next does not move.
    if (IsPointerBusy()) return;
    if (Values[Next]) Values[Next]->Read();
    Next = (Next + 1) % std::size(Values);
    // With eleven entries, a repaint comes after eleven ticks that were not skipped.
    if (Next == 0) RefreshSetupTree(Node);
  }

  UINTN Next = 0;
};

SetupTreeNode* Place(SetupTreeNode* Parent, NODE_ID Id, PoolPtr<SetupItem> Item, INT32 X, INT32 Y, INT32 Units) {
  const WIDGET_TYPE Type = Id == NODE_RULE ? WIDGET_TYPE_IMAGE_ITEM : WIDGET_TYPE_LABEL;
  SetupTreeNode* Node = AppendMenuItem(Parent, Id, Type, std::move(Item), MonitorLayout);
  // The layout table gives what all nodes of an id share; place and width differ per entry and are
  // added here.
  if (Node) Node->AddLayout(Join(At(X, Y), Width(Units)));
  return Node;
}

PoolPtr<SetupItem> MakeCaptionItem(EFI_STRING_ID Text) {
  PoolPtr<SetupItem> Item{new SetupItem};
  if (Item) Item->SetStringId(Text);
  return Item;
}

}  // namespace

// Two entries share a line; the last of an odd number has its line to itself.
void BuildHardwareMonitor(SetupTreeNode* Panel) {
  static constexpr MenuItemTemplate Rows[] = {
      {NODE_MONITOR, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<MonitorItem>()},
      {NODE_TITLE, NODE_MONITOR, WIDGET_TYPE_LABEL, Caption(STR_MONITOR_TITLE)},
  };
  SetupTreeNode* Monitor = AppendMenuItems(Panel, Rows, MonitorLayout);
  if (!Monitor) return;

  INT32 Y = TITLE_HEIGHT;
  bool IsSecondColumn = false;
  for (UINTN Index = 0; Index < std::size(ENTRIES); ++Index) {
    const MONITOR_ENTRY& Entry = ENTRIES[Index];
    if (Index == 0 || ENTRIES[Index - 1].Section != Entry.Section) {
      Place(Monitor, NODE_RULE, PoolPtr<SetupItem>{new SetupItem}, LEFT, Y, INNER_WIDTH);
      Place(Monitor, NODE_SECTION, MakeCaptionItem(Entry.Section), LEFT, Y, INNER_WIDTH);
      Y += SECTION_HEIGHT;
    }
    const bool EndsSection = Index + 1 == std::size(ENTRIES) || ENTRIES[Index + 1].Section != Entry.Section;
    const INT32 X = IsSecondColumn ? LEFT + INNER_WIDTH / 2 : LEFT;
    // The room runs to the panel's right edge, not to the end of the column.
    const INT32 Room = MONITOR_PANEL_WIDTH - X;
    Place(Monitor, NODE_NAME, MakeCaptionItem(Entry.Name), X, Y, Room);
    SetupTreeNode* Value =
        Place(Monitor, NODE_VALUE, PoolPtr<SetupItem>{new InfoItem{Entry.Info}}, X, Y + NAME_HEIGHT, Room);
    if (Value) Monitor->ItemAs<MonitorItem>()->Values[Index] = Value->ItemAs<InfoItem>();

    // The first section has five entries: its values start at Y = 83, two full lines bring Y to
    // 137 and 191, and the fifth entry, alone on its line, adds 54 + 6 and leaves 251 for the next
    // section.
    if (IsSecondColumn || EndsSection) Y += CELL_HEIGHT + (EndsSection ? SECTION_GAP : 0);
    IsSecondColumn = !IsSecondColumn && !EndsSection;
  }
}
