/*
 * Opens each dialog in turn from the advanced page while one allocation is made to fail, one
 * allocation later on each try, and checks that Esc leads back to that page. A dialog's tries end
 * with the first that reaches no failure. It is then opened and left with memory to spare, to see
 * that the pool does not grow.
 */
#include "engine/lib/HiiString.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/dialogs/BootMenuPopup.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/OptionPopup.h"
#include "screens/dialogs/PasswordDialog.h"
#include "screens/save/SavePage.h"
#include "strings/Boxes.h"
#include "tests/host/Memory.h"
#include "tests/support/BootOptions.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

TEST(Dialogs, EscLeadsBackWhicheverAllocationFailedAndNothingPilesUp) {
  PutBootOption(1);
  EnterSetup();
  SkipBltDrawing(true);
  const CONTROL_DESCRIPTOR& Password = FindQuestion(u"Administrator Password");
  POST_MENU_ITEM Item{.PromptToken = STR_YES};
  CHAR16 Buffer[4] = {};
  UINT16 Selection;
  const std::function<void()> Openers[] = {
      [] { ShowMessageBoxById(STR_ERROR, STR_ERROR, MESSAGE_BOX_OK); },
      [&] { ShowPostMenuPopup(gHiiHandle, STR_ERROR, STR_ERROR, &Item, 1, &Selection); },
      [&] { ShowInputBox(nullptr, 0, 0, Buffer, 3); },
      [&] { OpenPasswordDialog(Password); },
      ConfirmLoadPreviousValues,
      OpenChangeLogPage,
      OpenBootMenu,
  };
  for (const auto& Open : Openers) {
    SCOPED_TRACE(&Open - Openers);
    const auto OpenAndLeave = [&](UINTN Successes) {
      const UINTN Failures = PoolUsage().InjectedFailures;
      InSetup([&] {
        FailAllocations(Successes, 1);
        Open();
        FailAllocations(0, 0);
      });
      FailAllocations(0, 0);
      if (gShownPage.Get() != gAdvancedPage.Get()) Press(SCAN_ESC);
      EXPECT_EQ(gShownPage.Get(), gAdvancedPage.Get()) << Successes;
      // False as soon as the dialog needed no more than Successes allocations, so every point of
      // failure has been tried. A failed expectation ends the loop too, instead of repeating for
      // each further count.
      return PoolUsage().InjectedFailures != Failures && !testing::Test::HasFailure();
    };
    for (UINTN Successes = 0; OpenAndLeave(Successes);) ++Successes;
    const UINTN Blocks = PoolUsage().Blocks;
    // One block left behind per round would add 20 and fail the comparison below; a few that stay
    // for good are tolerated.
    for (int Round = 0; Round < 20; ++Round) OpenAndLeave(SIZE_MAX);
    EXPECT_LT(PoolUsage().Blocks, Blocks + 20);
  }
}

}  // namespace
