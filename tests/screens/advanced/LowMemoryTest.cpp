// What is left of the advanced page when an allocation fails.
#include "forms/values/Question.h"
#include "gui/core/loop/Application.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/questions/RowItems.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/run/StartSetup.h"
#include "screens/tree/Pages.h"
#include "tests/host/Memory.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

// Step is run with its first, second... allocation failing, until it needs no more.
void FailEachAllocation(const std::function<void()>& Step, const std::function<void()>& Check) {
  for (UINTN Successes = 0, Failed = 1; Failed && !testing::Test::HasFailure(); ++Successes) {
    SCOPED_TRACE(Successes);
    const UINTN Earlier = PoolUsage().InjectedFailures;
    FailAllocations(Successes, 1);
    Step();
    FailAllocations(0, 0);
    Failed = PoolUsage().InjectedFailures - Earlier;
    Check();
  }
}

TEST(LowMemory, ABootOrderRowOffersTheOptionsOrIsLeftOut) {
  PutBootOption(1);
  EnterSetup();
  const CONTROL_DESCRIPTOR& Template = FindQuestion(u"Boot Option #%d");
  Vector<ROW_SOURCE> Rows;
  const auto CheckRows = [&] {
    for (const ROW_SOURCE& Row : Rows) {
      CONTROL_OPTIONS Offered;
      ASSERT_EQ(GetControlOptions(*Row.Item, Offered), EFI_SUCCESS);
      ASSERT_EQ(Offered.Options.Size(), 2u);
      EXPECT_EQ(Offered.Options[0].Value, 1u);
    }
  };
  FailEachAllocation([&] { Rows.Clear(), ExpandSpecialControl(Template, Rows); }, CheckRows);
  EXPECT_EQ(Rows.Size(), 1u);
}

// The tab bar marks the tab of the page shown, also when the page of the tab chosen, or of a question chosen in the
// favourites or the search, cannot be laid out.
TEST(LowMemory, ATabOrAQuestionWhosePageGetsNoMemoryLeavesTheTabBarOnThePageShown) {
  EnterSetup();
  const CONTROL_DESCRIPTOR& OnTuning = FindQuestion(u"Performance Boost");
  const std::function<void()> Choices[] = {
      [] { ClickText(u"Tuning"); },
      [] { InSetup([] { FocusNode(gLastTabItem->Node); }), Press(SCAN_RIGHT); },
      [&] { InSetup([&] { OpenAdvancedQuestion(OnTuning); }); },
  };
  for (const auto& Choose : Choices) {
    FailAllocations();
    Choose();
    FailAllocations(0, 0);
    Settle();
    EXPECT_EQ(gActiveFormId, FORM_MAIN);
    EXPECT_TRUE(Shows(u"System Language"));
    EXPECT_THAT(MarkedTabs(), testing::ElementsAre(u"Main"));
  }
  Press(SCAN_RIGHT);
  EXPECT_EQ(gActiveFormId, FORM_TUNING);
  EXPECT_THAT(MarkedTabs(), testing::ElementsAre(u"Tuning"));
}

// The link keeps the focus when the page it leads to cannot be laid out, and the keys go on from it.
TEST(LowMemory, ALinkWhosePageGetsNoMemoryKeepsTheFocus) {
  EnterSetup();
  GoToQuestion(u"Security");
  FailAllocations();
  ClickText(u"Security");
  FailAllocations(0, 0);
  Settle();
  EXPECT_EQ(gActiveFormId, FORM_MAIN);
  const SetupTreeNode* Focused = GetFocusedNode();
  ASSERT_TRUE(Focused);
  EXPECT_EQ(std::u16string{Focused->Item->GetValue().Text()}, u"Security");
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Main\\Security"));
}

TEST(LowMemory, APageThatGetsNoWidgetLeavesTheKeysToTheEarlierOne) {
  EnterSetup(true);
  const SetupPage Dashboard = gShownPage;
  Press(SCAN_F7);
  DetachSetupTreeWidgets(Dashboard);
  FailAllocations();
  MakePageCurrent(Dashboard);
  FailAllocations(0, 0);
  EXPECT_NE(gCurrentPage.Get(), Dashboard.Get());
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"Ok"));
}

// A click on a tab when no view has the focus, as a link whose page could not be laid out may leave it, shows the
// tab's page and marks the tab.
TEST(LowMemory, AClickOnATabWhenNoViewHasTheFocusMarksIt) {
  EnterSetup();
  const std::function<void()> Ways[] = {
      [] {
        Press(SCAN_DOWN);
        EXPECT_TRUE(Shows(u"Compatibility Module (CSM)"));
        FailAllocations();
        Press(u'\r');
        FailAllocations(0, 0);
      },
      [] {
        InSetup([] {
          CFocusList& Focus = CApplication::Instance().GetFocusList();
          Focus.ClearFocus(Focus.GetFocus());
        });
      },
  };
  for (const auto& Leave : Ways) {
    for (const auto* Tab : {u"Monitor", u"Boot"}) ClickText(Tab), Settle();
    Leave();
    Settle();
    ClickText(u"Tuning");
    Settle();
    EXPECT_EQ(gActiveFormId, FORM_TUNING);
    EXPECT_THAT(MarkedTabs(), testing::ElementsAre(u"Tuning"));
  }
}

TEST(LowMemory, SetupEndsWhenThereIsMemoryForTheBlankPageAlone) {
  StartBoard();
  // The forms are loaded, with their variables, once the blank page shows.
  static const auto GetVariable = gRT->GetVariable;
  struct Starved {
    static EFI_STATUS EFIAPI Read(const CHAR16* Name, const EFI_GUID* Guid, UINT32* Attributes, UINTN* Size,
                                  void* Data) {
      if (gShownPage && IsStartPageShown()) FailAllocations();
      return GetVariable(Name, Guid, Attributes, Size, Data);
    }
  };
  gRT->GetVariable = Starved::Read;
  BufferKey(SCAN_DELETE);
  RunUntil([] { return PoolUsage().InjectedFailures > 0 && !IsGraphicalSetupRunning(); });
}

}  // namespace
