// The front page and the menus that boot or order the boot options.
#include "screens/dialogs/BootMenuPopup.h"
#include "screens/save/ExitActions.h"
#include "tests/host/Isolation.h"
#include "tests/support/BootOptions.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using namespace std::string_literals;
using testing::ElementsAre;

constexpr CHAR16 LAYOUT_ORDER[] = u"FPLayoutOrder";
constexpr EFI_GUID LAYOUT_GUID = "4DB88A62-6721-47A0-9082-280B00323594"_guid;

// As menus show it, with the size of its disk.
std::u16string NameOf(UINT16 Number) { return OptionName(u"System ", Number) + u" (64MB) "; }

// Option N starts the program "N".
void PutOptions(UINT16 Count, const std::function<UINT32(UINT16)>& AttributesOf) {
  Drive& Disk = AddDrive({.IsUsb = false});
  Numbers Order;
  for (UINT16 Number = 1; Number <= Count; ++Number) {
    // All the programs lie on one disk, and each prints its option's number as its name, so
    // StartedPrograms() tells which option ran.
    PutBootOption(Number,
                  {OptionName(u"System ", Number), PutProgram(Disk, {std::to_string(Number)}), AttributesOf(Number)});
    Order.push_back(Number);
  }
  // The order starts as 1 to Count, so any other StoredOrder() later comes from what the test did.
  PutOrder(Order);
}

void OpenSetupsBootMenu() {
  EnterSetup();
  InSetup(OpenBootMenu);
}

// A click on the option's row starts its program.
void BootFromMenu(UINT16 Number) {
  ClickText(NameOf(Number));
  Settle();
  EXPECT_THAT(StartedPrograms(), ElementsAre("driver", std::to_string(Number)));
}

// Needs a running setup. Enter accepts the question that ConfirmDiscardChanges asks, and the front
// page follows.
void LeaveToFrontPage() {
  InSetup(ConfirmDiscardChanges);
  Press(u'\r');
}

TEST(BootMenu, ARowBootsItsOwnEntryHoweverManyAreDisabled) {
  // The active options 2 and 70 stand in rows one and two, so a menu that took the row for the
  // option's number would start another program.
  PutOptions(70, [](UINT16 Number) { return Number == 2 || Number == 70 ? LOAD_OPTION_ACTIVE : 0; });
  OpenSetupsBootMenu();
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Boot Menu", NameOf(2), NameOf(70), u"Cancel"));
  BootFromMenu(70);
  EXPECT_TRUE(Shows(u"System Language"));
}

TEST(BootMenu, HiddenOptionsAreInNoMenuButStayInTheOrder) {
  // Option 3 is inactive and option 2 is active but hidden, which leaves 1 and 4 for setup's boot
  // menu. The BBS menu below shows 3 as well, but not 2.
  PutOptions(
      4, [](UINT16 Number) { return Number == 3 ? 0 : LOAD_OPTION_ACTIVE | (Number == 2 ? LOAD_OPTION_HIDDEN : 0); });
  OpenSetupsBootMenu();
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Boot Menu", NameOf(1), NameOf(4), u"Cancel"));
  BootFromMenu(4);

  LeaveToFrontPage();
  ClickText(u"BBS Menu");
  Settle();
  EXPECT_TRUE(Shows(NameOf(1)) && Shows(NameOf(3)) && Shows(NameOf(4)));
  EXPECT_FALSE(Shows(NameOf(2)));
  // The hidden 2 still stands second, while the inactive 3 has gone behind 4.
  EXPECT_EQ(StoredOrder(), (Numbers{1, 2, 4, 3}));
}

TEST(BootMenu, SaysSoWhenThereIsNothingToBoot) {
  OpenSetupsBootMenu();
  EXPECT_TRUE(Shows(u"The system cannot find any bootable devices."));
}

TEST(FrontPage, AStoredOrderCountsOnlyIfItIsAPermutation) {
  // Both 5 to 9 and 0 to 4 are taken as numberings of the five tiles; reversed, they put BBS Menu
  // at the left. A repeated 9, a 900 or a list of two is dropped for the usual order, which has
  // Setup there.
  const std::pair<Numbers, std::u16string> Cases[] = {
      {{9, 8, 7, 6, 5}, u"BBS Menu"},
      {{4, 3, 2, 1, 0}, u"BBS Menu"},
      {{9, 9, 7, 6, 5}, u"Setup"},
      {{900, 8, 7, 6, 5}, u"Setup"},
      {{6, 5}, u"Setup"},
  };
  for (const auto& Case : Cases) {
    InChildProcess([&] {
      PutVariable(LAYOUT_ORDER, LAYOUT_GUID, BytesOfNumbers(Case.first));
      EnterSetup();
      LeaveToFrontPage();
      EXPECT_LT(PlaceOfText(Case.second).X, 250);
      // Whatever was stored, no tile may get lost.
      EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({u"Setup", u"Continue", u"Shell", u"Boot Order", u"BBS Menu"}));
      return true;
    });
  }
}

TEST(FrontPage, DraggedTilesAreStoredByTheNextSave) {
  EnterSetup();
  LeaveToFrontPage();
  Drag(PlaceOfText(u"Setup"), PlaceOfText(u"Continue"));
  ClickText(u"Setup");
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_EQ(Finish(), RunState::Reset);
  // Setup is 5 and Continue is 6, so the drag swaps the first two numbers and leaves 7, 8 and 9
  // alone.
  EXPECT_THAT(NumbersOfBytes(VariableBytes(LAYOUT_ORDER, LAYOUT_GUID)), ElementsAre(6, 5, 7, 8, 9));
}

TEST(FrontPage, TheBootOrderPageKeepsHiddenOptionsInTheirPlacesAndOutlastsASave) {
  PutOptions(14, [](UINT16 Number) { return LOAD_OPTION_ACTIVE | (Number == 2 ? LOAD_OPTION_HIDDEN : 0); });
  EnterSetup();
  LeaveToFrontPage();
  ClickText(u"Boot Order");
  EXPECT_FALSE(Shows(NameOf(2)));
  // The page lists 1, 3, 4 and so on. The drag makes that 3, 1, 4, and the hidden 2 keeps the
  // second place in the whole order, hence 3, 2, 1, 4.
  Drag(PlaceOfText(NameOf(1)), PlaceOfText(NameOf(3)));
  PressKeys({SCAN_ESC, SCAN_RIGHT, u'\r', SCAN_ESC, u'\r'});
  const Numbers Expected = {3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  EXPECT_EQ(StoredOrder(), Expected);

  ClickText(u"Setup");
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_EQ(Finish(), RunState::Reset);
  // Setup's own save must not write back the order from before the drag.
  EXPECT_EQ(StoredOrder(), Expected);
}

TEST(FrontPage, TheBbsMenuAndTheShellComeBackToIt) {
  PutOptions(2, [](UINT16) { return LOAD_OPTION_ACTIVE; });
  AddDrive().PutFile(u"\\shell.efi", ProgramFile({"shell"}));
  EnterSetup();
  LeaveToFrontPage();
  // The sequence matters: option 2 has a row only in the menu that the first click opens, and
  // Shell can be clicked only once the front page is back.
  for (const std::u16string& Text : {u"BBS Menu"s, NameOf(2), u"Shell"s}) {
    ClickText(Text);
    Settle();
  }
  EXPECT_THAT(StartedPrograms(), ElementsAre("driver", "2", "shell"));
  EXPECT_TRUE(Shows(u"Start"));
}

}  // namespace
