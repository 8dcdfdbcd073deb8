// The focus list holds a page's rows in the order they stand on the screen, however and whenever they came to show.
#include <gmock/gmock.h>

#include "gui/core/loop/Application.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/questions/QuestionRows.h"
#include "tests/host/Keyboard.h"
#include "tests/support/FormDriver.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using namespace Ifr;

constexpr EFI_QUESTION_ID ALPHA = 1, BETA = 2, GAMMA = 3, CHOICE = 4;

// Alpha, Beta and Gamma, where Beta shows only while Alpha is on; and a choice whose driver turns Alpha on.
class FocusOrder : public testing::Test {
 protected:
  // The rows stand as Choice, Alpha, Beta, Gamma, while their bytes in the driver's data are 3, 0,
  // 1 and 2. Alpha is off at first, so Beta's suppressing condition holds.
  void Open() {
    const Ops Options{Option(Driver.Text(u"Off"), 0), Option(Driver.Text(u"On"), 1)};
    Driver.Publish(Form(1, 0,
                        {OneOf(Driver.Question(u"Choice", CHOICE, 3, EFI_IFR_FLAG_CALLBACK), 1, Options),
                         CheckBox(Driver.Question(u"Alpha", ALPHA, 0)),
                         SuppressIf(EqIdVal(ALPHA, 0), CheckBox(Driver.Question(u"Beta", BETA, 1))),
                         CheckBox(Driver.Question(u"Gamma", GAMMA, 2))}));
    // Once the choice has changed, the driver writes 1 to byte 0, which is Alpha's. Beta then
    // comes to show without a key pressed on Alpha's own row.
    Driver.OnCallback = [](const FormDriver::CALL& Call) {
      if (Call.QuestionId != CHOICE || Call.Action != EFI_BROWSER_ACTION_CHANGED) return EFI_UNSUPPORTED;
      return FormDriver::SetThroughBrowser(u"OFFSET=0&WIDTH=1&VALUE=01");
    };
    Host::EnterSetup();
    GoToQuestion(u"Alpha");
  }

  // Gives null when no page is current, when the page has no row for the question, or when nothing
  // in that row can take the focus.
  static CView* FieldOf(EFI_QUESTION_ID Id) {
    SetupTreeNode* List = gCurrentFormPage ? gCurrentFormPage->FirstChild : nullptr;
    for (SetupTreeNode* Row = List ? List->FirstChild : nullptr; Row; Row = Row->Next) {
      if (!Row->Item->GetControl() || Row->Item->GetControl()->QuestionId != Id) continue;
      SetupTreeNode* Field = FindFocusableNode(Row);
      return Field ? Field->GetView() : nullptr;
    }
    return nullptr;
  }

  // Beta's neighbours in the focus list, by their names.
  static std::vector<std::string> AroundBeta() {
    const auto NameOf = [](const CView* View) -> std::string {
      // The null test comes before the comparison because FieldOf also gives null. Without it, a
      // missing neighbour would be named after a question that has no field.
      for (const auto& [Id, Name] : {std::pair{ALPHA, "Alpha"}, {BETA, "Beta"}, {GAMMA, "Gamma"}, {CHOICE, "Choice"}})
        if (View && View == FieldOf(Id)) return Name;
      return View ? "another" : "none";
    };
    CFocusList& Focus = CApplication::Instance().GetFocusList();
    // Neighbours are counted from the view that has the focus, so Beta must take it first.
    InSetup([] { FocusView(FieldOf(BETA)); });
    if (Focus.GetFocus() != FieldOf(BETA)) return {"Beta takes no focus"};
    return {NameOf(Focus.Neighbour(FocusStep::Earlier)), NameOf(Focus.Neighbour(FocusStep::Later))};
  }

  FormDriver Driver;
};

// If Beta were added at the end of the list as it came to show, it would have Gamma before it and
// this pair would not match.
const std::vector<std::string> InOrder{"Alpha", "Gamma"};

// Enter turns Alpha from 0 to 1, which ends the condition that hides Beta.
void RevealBeta() {
  GoToQuestion(u"Alpha");
  Press(u'\r');
}

// Settling after the first key lets its page or box come up, so that the second key leaves that
// and not the form.
void ThereAndBack(Key There, Key Back) {
  Press(There);
  Settle();
  Press(Back);
  Settle();
}

struct SHOWING {
  const char* Name;
  std::function<void()> Show;
};
const SHOWING Showings[] = {
    {"OnTheShownPage", RevealBeta},
    {"AfterF7AndBack",
     [] {
       RevealBeta();
       ThereAndBack(SCAN_F7, SCAN_F7);
     }},
    {"AfterABox",
     [] {
       RevealBeta();
       ThereAndBack(SCAN_F5, SCAN_ESC);
     }},
    {"ByADriverWhileABoxIsUp",
     [] {
       // Enter opens the list of options, Down goes from Off to On, and the second Enter takes it,
       // which makes the driver turn Alpha on.
       GoToQuestion(u"Choice");
       PressKeys({u'\r', SCAN_DOWN, u'\r'});
       Settle();
     }},
    {"ByADriverWhileABoxIsUpThenAfterF7AndBack",
     [] {
       GoToQuestion(u"Choice");
       PressKeys({u'\r', SCAN_DOWN, u'\r'});
       // F7 follows the choice with no Settle before it, unlike in the case above.
       ThereAndBack(SCAN_F7, SCAN_F7);
     }},
};

class FocusOrderAfter : public FocusOrder, public testing::WithParamInterface<SHOWING> {};

TEST_P(FocusOrderAfter, ARowThatComesToShowStandsBetweenTheRowsAroundIt) {
  Open();
  // Beta must be hidden at the start, or the order found later would say nothing about a row that
  // came to show.
  ASSERT_FALSE(Shows(u"Beta"));
  GetParam().Show();
  ASSERT_TRUE(Shows(u"Beta"));
  EXPECT_EQ(AroundBeta(), InOrder);
}

INSTANTIATE_TEST_SUITE_P(Showings, FocusOrderAfter, testing::ValuesIn(Showings),
                         [](const testing::TestParamInfo<SHOWING>& Info) { return Info.param.Name; });

}  // namespace
