// A form that comes back shows every row as the values now have it, however they changed while it was away, and only
// its rows that show take the focus.
#include <gmock/gmock.h>

#include "forms/browser/FormBrowser.h"
#include "gui/core/loop/Application.h"
#include "platform/base/Protocol.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/questions/QuestionRows.h"
#include "tests/host/Keyboard.h"
#include "tests/support/FormDriver.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using namespace Ifr;

class ComingBack : public testing::Test {
 protected:
  ComingBack() { Driver.FormSet.Title = Driver.Text(u"Gadget"); }

  // The switch and what changes it are on the first form; the rows that follow it, and a long page of others, on the
  // second. Each choice does to the rows what the switch does.
  void Open() {
    const QUESTION More{.Prompt = Driver.Text(u"More"), .Id = 9};
    const Ops Options{Option(Driver.Text(u"Off"), 0), Option(Driver.Text(u"On"), 1)};
    Ops Long;
    for (EFI_QUESTION_ID Id = 20; Id < 220; ++Id) Long += CheckBox(Driver.Question(u"Filler", Id, 10));
    Driver.Publish(
        {Form(1, 0,
              {CheckBox(Driver.Question(u"Switch", 1, 0)), OneOf(Driver.Question(u"Choice above", 7, 0), 1, Options),
               CheckBox(Driver.Question(u"Trigger", 5, 4, EFI_IFR_FLAG_CALLBACK)), Link(More, 2)}),
         Form(2, 0,
              {OneOf(Driver.Question(u"Choice", 6, 0), 1, Options),
               SuppressIf(EqIdVal(1, 1), CheckBox(Driver.Question(u"Gone when on", 2, 1))),
               GrayOutIf(EqIdVal(1, 1), CheckBox(Driver.Question(u"Greyed when on", 3, 2))),
               SuppressIf(EqIdVal(1, 0), CheckBox(Driver.Question(u"Shown when on", 4, 3))), Long})});
    // The driver's own answer to the trigger: it turns the switch on through the browser.
    Driver.OnCallback = [](const FormDriver::CALL& Call) {
      if (Call.QuestionId != 5 || Call.Action != EFI_BROWSER_ACTION_CHANGED) return EFI_UNSUPPORTED;
      return FormDriver::SetThroughBrowser(u"OFFSET=0&WIDTH=1&VALUE=01");
    };
    Host::EnterSetup();
    GoToQuestion(u"Greyed when on");
  }

  // The row of the question on the form shown, hidden or not.
  static SetupTreeNode* RowOf(std::u16string_view Prompt) {
    const EFI_QUESTION_ID Id = FindQuestion(Prompt).QuestionId;
    SetupTreeNode* List = gCurrentFormPage ? gCurrentFormPage->FirstChild : nullptr;
    for (SetupTreeNode* Row = List ? List->FirstChild : nullptr; Row; Row = Row->Next) {
      if (Row->Item->GetControl() && Row->Item->GetControl()->QuestionId == Id) return Row;
    }
    return nullptr;
  }

  // Shown and enabled, shown and greyed, or hidden; and whether the focus can be given to it.
  static std::string StateOf(std::u16string_view Prompt) {
    SetupTreeNode* Row = RowOf(Prompt);
    if (!Row || !Row->Widget) return "missing";
    SetupTreeNode* Field = FindFocusableNode(Row);
    bool TakesFocus = false;
    if (Field) {
      InSetup([&] { FocusNode(Field); });
      TakesFocus = CApplication::Instance().GetFocusList().GetFocus() == Field->GetView();
    }
    const char* Look = !Shows(Prompt) ? "hidden" : Row->Widget->IsEnabled() ? "shown" : "greyed";
    return std::string(Look) + (TakesFocus ? ", focusable" : "");
  }

  static std::vector<std::string> Dependants() {
    return {StateOf(u"Gone when on"), StateOf(u"Greyed when on"), StateOf(u"Shown when on")};
  }

  FormDriver Driver;
};

const std::vector<std::string> WhileOff{"shown, focusable", "shown, focusable", "hidden"};
const std::vector<std::string> WhileOn{"hidden", "greyed", "shown, focusable"};

void TurnOnByChoice() {
  GoToQuestion(u"Choice");
  PressKeys({u'\r', SCAN_DOWN, u'\r'});
}

// Each starts on the second form with the switch off, and ends there.
struct CHANGE {
  const char* Name;
  std::function<void()> Change;
  const std::vector<std::string>& After;
};
const CHANGE Changes[] = {
    {"OnTheFormAboveBackThroughTheLink",
     [] {
       GoToQuestion(u"Switch");
       Press(u'\r');
       GoToQuestion(u"Greyed when on");
     },
     WhileOn},
    {"OnTheFormAboveAfterAnotherTab",
     [] {
       GoToQuestion(u"Network Stack");
       GoToQuestion(u"Switch");
       Press(u'\r');
       GoToQuestion(u"Network Stack");
       GoToQuestion(u"Greyed when on");
     },
     WhileOn},
    {"InAPopupOverTheFormAbove",
     [] {
       GoToQuestion(u"Choice above");
       PressKeys({u'\r', SCAN_DOWN, u'\r'});
       GoToQuestion(u"Greyed when on");
     },
     WhileOn},
    {"InAPopupOverTheForm", TurnOnByChoice, WhileOn},
    {"ByTheDriversCallback",
     [] {
       GoToQuestion(u"Trigger");
       Press(u'\r');
       GoToQuestion(u"Greyed when on");
     },
     WhileOn},
    {"BackByPreviousValues",
     [] {
       TurnOnByChoice();
       PressKeys({SCAN_F2, u'\r'});
     },
     WhileOff},
    {"NoneInABoxThatWasCancelled",
     [] {
       TurnOnByChoice();
       PressKeys({SCAN_F5, SCAN_ESC});
     },
     WhileOn},
    {"BackByDefaults",
     [] {
       TurnOnByChoice();
       PressKeys({SCAN_F5, u'\r'});
     },
     WhileOff},
};

class ComingBackAfter : public ComingBack, public testing::WithParamInterface<CHANGE> {};

TEST_P(ComingBackAfter, EveryRowFollowsTheValueThatChangedAndOnlyShownOnesTakeTheFocus) {
  Open();
  ASSERT_EQ(Dependants(), WhileOff);
  GetParam().Change();
  EXPECT_EQ(Dependants(), GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(Changes, ComingBackAfter, testing::ValuesIn(Changes),
                         [](const testing::TestParamInfo<CHANGE>& Info) { return Info.param.Name; });

}  // namespace
