/*
 * Drives the dashboard by keys, clicks and drags, and checks both what it shows and what it leaves
 * in the variables. Tests that need boot options put them in place before EnterSetup; then they
 * act, and compare the shown texts, the cached variables or, after a save, the stored ones.
 * Several go to the advanced mode and back, because both modes work on the same cached settings
 * and an older choice must not overwrite a newer one. The last two watch the memory pool over
 * repeated page changes and under failing allocations.
 */
#include "engine/board/BoardSetup.h"
#include "forms/values/Values.h"
#include "platform/base/Protocol.h"
#include "platform/services/BoardInformation.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/menus/BootOrderList.h"
#include "tests/host/Isolation.h"
#include "tests/host/Memory.h"
#include "tests/support/BootOptions.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::Contains;

// The assertion leaves only this helper when it fails; the calling test still goes on to its own
// checks.
void SaveAndReset() {
  Press(SCAN_F10);
  Settle();
  ClickText(u"Ok");
  ASSERT_EQ(Finish(), RunState::Reset);
}

void LoadDefaults() {
  Press(SCAN_F5);
  Settle();
  ClickText(u"Ok");
  Settle();
}

void ToggleMode() {
  Press(SCAN_F7);
  Settle();
}

// Options 1 to Count, each named like its variable.
void PutOptions(UINT16 Count, UINT16 Hidden = 0) {
  Numbers Order;
  for (UINT16 Number = 1; Number <= Count; ++Number) {
    // Numbers start at 1, so the default Hidden of 0 matches none and every option is shown.
    PutBootOption(Number, {.Description = OptionName(u"Boot", Number),
                           .Attributes = LOAD_OPTION_ACTIVE | (Number == Hidden ? LOAD_OPTION_HIDDEN : 0)});
    Order.push_back(Number);
  }
  PutOrder(Order);
}

// Both options are found by their text, so they have to be on the shown page.
void DragOption(UINT16 Dragged, UINT16 Onto) {
  Drag(PlaceOfText(OptionName(u"Boot", Dragged)), PlaceOfText(OptionName(u"Boot", Onto)));
  Settle();
}

// A dragged option takes the place of the one it is dropped on: 1 onto 4 turns the visible 1, 3, 4
// into 3, 4, 1, and 8 onto 6 puts 8 before 6. The hidden option 2 stays second throughout, which
// gives 3, 2, 4, 1, 5, 8, 6, 7.
TEST(Dashboard, TwelveOptionsSurviveDragsAndTheHiddenOneKeepsItsPlace) {
  PutOptions(12, 2);
  EnterSetup(true);
  EXPECT_FALSE(Shows(u"Boot0002"));
  DragOption(1, 4);
  ClickText(u"Switch all");
  EXPECT_FALSE(Shows(u"NIMO System Tuning"));
  DragOption(8, 6);
  SaveAndReset();
  EXPECT_EQ(StoredOrder(), (Numbers{3, 2, 4, 1, 5, 8, 6, 7, 9, 10, 11, 12}));
}

TEST(Dashboard, ADragAfterAVisitToAdvancedModeIsSaved) {
  PutOptions(2);
  EnterSetup(true);
  ToggleMode();
  ToggleMode();
  DragOption(1, 2);
  SaveAndReset();
  EXPECT_EQ(StoredOrder(), (Numbers{2, 1}));
}

TEST(Dashboard, ALaterEditOrDiscardWinsOverADrag) {
  PutOptions(3);
  EnterSetup(true);
  DragOption(1, 2);
  ToggleMode();
  // The edit comes after the drag, so going back to the dashboard must show the edited order and
  // not write the dragged one over it.
  InSetup([] { ChooseAt(0, 3); });
  const Numbers Edited = CachedNumbers();
  ToggleMode();
  EXPECT_EQ(CachedNumbers(), Edited);
  EXPECT_LT(PlaceOfText(u"Boot0003").Y, PlaceOfText(u"Boot0002").Y);

  // Changes the tuning mode as well, so that the discard by F2 has both a mode and an order to
  // take back.
  ClickText(u"Normal");
  ToggleMode();
  Press(SCAN_F2);
  Settle();
  ClickText(u"Ok");
  ToggleMode();
  EXPECT_TRUE(Shows(u"Normal"));
  SaveAndReset();
  EXPECT_EQ(StoredOrder(), (Numbers{1, 2, 3}));
}

TEST(Dashboard, TheTuningModesGoRoundAndSkipPowerSavingWhereTheProcessorLacksIt) {
  EnterSetup(true);
  // The places are taken once, while the name still reads Normal; the later clicks change that
  // text and could not find it again.
  const Point Name = PlaceOfText(u"Normal"), Previous = Name - Point{112, 0}, Next = Name + Point{112, 0};
  const auto Step = [](Point Where, std::u16string Expected) {
    Click(Where);
    EXPECT_THAT(ShownTexts(), Contains(Expected));
  };
  Step(Name, u"Tovu Optimal");
  Step(Next, u"Power Saving");
  Step(Previous, u"Tovu Optimal");

  // From here on the item reads as 3, for which the page leaves out Power Saving: the next mode
  // after Tovu Optimal is Normal, and the one before Normal is Tovu Optimal.
  Locate<PLATFORM_ITEMS_PROTOCOL>()->ReadByte = [](PLATFORM_ITEMS_PROTOCOL*, PLATFORM_ITEM, UINT8* Value) EFIAPI {
    *Value = 3;
    return EFI_SUCCESS;
  };
  Step(Next, u"Normal");
  Step(Previous, u"Tovu Optimal");

  ToggleMode();
  FindCachedVariable<OVERCLOCKING_SETTINGS>()->Eco = true;
  ToggleMode();
  EXPECT_TRUE(Shows(u"Customized"));

  // As a search result above the page would set them.
  auto& Switches = *FindCachedVariable<OVERCLOCKING_SETTINGS>();
  Switches.Eco = Switches.Boost = false;
  // No key or click tells the page about the changed switches; it has to notice them by itself
  // within 1.1 seconds.
  RunFor(Milliseconds(1'100));
  EXPECT_TRUE(Shows(u"Normal"));
  EXPECT_EQ(FindCachedVariable<SETUP_DATA>()->TuningMode, TUNING_MODE::Normal);
}

TEST(Dashboard, EachWayOfSavingStoresTheModeThatTheSwitchesHold) {
  const std::vector<std::u16string> ExitItems[] = {
      {}, {u"Save Changes & Reset"}, {u"Save Changes & Exit"}, {u"Save Changes"}};
  for (const auto& Items : ExitItems) {
    SCOPED_TRACE(testing::PrintToString(Items));
    // A child process gives each way of saving a fresh setup, whatever the one before it stored or
    // ended.
    InChildProcess([&] {
      EnterSetup();
      EXPECT_EQ(WriteControlValue(FindQuestion(u"Performance Boost"), BytesOf(BOOLEAN{1})), EFI_SUCCESS);
      if (Items.empty()) PressKeys({SCAN_F10, u'\r'});
      for (const auto& Item : Items) {
        GoToQuestion(Item);
        Type(u"\r\r");
        Settle();
      }
      EXPECT_EQ(StoredSetup().TuningMode, TUNING_MODE::Optimal);
      return true;
    });
  }
}

TEST(Dashboard, DefaultsTakeBackTheModeAndTheMemoryProfile) {
  EnterSetup(true);
  ClickText(u"Normal");
  Click(PlaceOfText(u"K.R.V.N.") + Point{120, 0});
  Press(SCAN_UP);
  Press(u'\r');
  Settle();
  EXPECT_THAT(ShownTexts(), Contains(u"DDR4-3600 18-22-22-42 1.35V"));

  LoadDefaults();
  EXPECT_THAT(ShownTexts(), Contains(u"Disabled").Times(2));
  // The defaults must also hold when the dashboard is shown again, not just right after they were
  // loaded.
  ToggleMode();
  ToggleMode();
  EXPECT_THAT(ShownTexts(), Contains(u"Normal"));
  EXPECT_THAT(ShownTexts(), Contains(u"Disabled").Times(2));
}

TEST(Dashboard, OneSensorIsReadEachSecondAndOnlyWhileThePageIsShown) {
  // Static, because the replaced service is a plain function pointer and its lambda can capture
  // nothing.
  static int Reads;
  EnterSetup(true);
  Locate<HARDWARE_MONITOR_PROTOCOL>()->GetFanSpeed = [](SENSOR, UINT64* Rpm) EFIAPI {
    *Rpm = 700 + ++Reads;
    return EFI_SUCCESS;
  };
  Locate<HARDWARE_MONITOR_PROTOCOL>()->GetTemperature = [](SENSOR Sensor, UINT64* Tenths) EFIAPI {
    *Tenths = Sensor == SENSOR::ProcessorTemperature ? 770 : 110;
    return EFI_SUCCESS;
  };
  // At one sensor a second there are ten readings. Six are fan speeds, answered as 701 to 706, and
  // the last three of them are still on show; temperatures come in tenths, so 770 reads 77°C.
  RunFor(Milliseconds(10'000));
  EXPECT_EQ(Reads, 6);
  EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({u"704 RPM", u"705 RPM", u"706 RPM", u"77°C", u"11°C"}));

  ToggleMode();
  Reads = 0;
  RunFor(Milliseconds(5000));
  EXPECT_EQ(Reads, 0);
  EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({u"Hardware Monitor", u"77°C"}));
}

TEST(Dashboard, TheArrowKeysReachEveryControl) {
  PutOptions(2);
  EnterSetup(true);
  std::vector<SetupTreeNode*> Reached{GetFocusedNode()};
  // A breadth-first search over the focus: each newly reached node joins the end of the list and
  // is tried in turn. The loop goes by index because push_back may move the elements.
  for (UINTN From = 0; From < Reached.size(); ++From) {
    for (const Key Arrow : {SCAN_DOWN, SCAN_UP, SCAN_RIGHT, SCAN_LEFT}) {
      // The focus goes back to the same node before each arrow, since the previous one may have
      // moved it.
      InSetup([Node = Reached[From]] { FocusNode(Node); });
      Press(Arrow);
      if (std::ranges::count(Reached, GetFocusedNode()) == 0) Reached.push_back(GetFocusedNode());
    }
  }
  gDashboardRoot->ForEach([&](SetupTreeNode& Node) {
    // The count has to be 1 for a focusable node and 0 for any other, so a focus that lands on a
    // node not meant for it fails too.
    EXPECT_EQ(std::ranges::count(Reached, &Node), Node.Item->IsFocusable()) << "node " << Node.NodeId;
  });
}

// The controls above and below the list are in the focus list too.
class DashboardBootList : public testing::TestWithParam<UINT16> {};

TEST_P(DashboardBootList, HomeAndEndStayInTheList) {
  PutOptions(GetParam());
  EnterSetup(true);
  std::vector<SetupTreeNode*> Options;
  gDashboardRoot->ForEach([&](SetupTreeNode& Node) {
    if (Node.NodeId == NODE_BOOT_OPTION) Options.push_back(&Node);
  });
  // Stops here on a wrong count, before front and back are used on a list that may be empty.
  ASSERT_EQ(Options.size(), GetParam());
  InSetup([&] { FocusNode(Options.front()); });
  Press(SCAN_END);
  EXPECT_EQ(GetFocusedNode(), Options.back());
  Press(SCAN_HOME);
  EXPECT_EQ(GetFocusedNode(), Options.front());
}

INSTANTIATE_TEST_SUITE_P(Options, DashboardBootList, testing::Values(2, 6));

TEST(Dashboard, GoingBackAndForthHoldsNoMoreMemory) {
  PutOptions(4);
  EnterSetup(true);
  const auto Round = [] {
    PressKeys({SCAN_F6, SCAN_ESC, SCAN_F7, SCAN_F7});
    Settle();
    return PoolUsage().Blocks;
  };
  // The first round fills what is kept after first use; the second gives the count to compare
  // with.
  Round();
  const UINTN Blocks = Round();
  // The glyph cache may still meet a new digit.
  constexpr UINTN Rounds = 10;
  // Nine rounds here and one in the check make ten, so a leak of a single block per round reaches
  // Blocks + 10 and fails.
  for (UINTN Each = 1; Each < Rounds; ++Each) Round();
  EXPECT_LT(Round(), Blocks + Rounds);
}

TEST(Dashboard, RunningOutOfMemoryWhileThePagesOpenNeitherCrashesNorLeaks) {
  PutOptions(2);
  EnterSetup();
  constexpr UINTN Stride = 53;
  const auto OpenPagesFailingAt = [](UINTN Request) {
    FailAllocations(Request, 3);
    PressKeys({SCAN_F7, SCAN_F6, SCAN_ESC});
    return PoolUsage().InjectedFailures > 0;
  };
  // The failures start 53 requests later in each child, until they lie beyond the last allocation
  // and none is injected. Ending above 53 proves that at least the starts at 0 and 53 hit
  // something.
  UINTN Request = 0;
  while (InChildProcess([&] { return OpenPagesFailingAt(Request); })) Request += Stride;
  EXPECT_GT(Request, Stride);
}

}  // namespace
