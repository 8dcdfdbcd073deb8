// What drivers do to the graphical setup while it shows their forms: requests from a callback, and new packages.
#include "engine/variables/Save.h"
#include "forms/browser/FormBrowser.h"
#include "platform/base/Event.h"
#include "screens/advanced/AdvancedMode.h"
#include "tests/forms/FormsFixture.h"
#include "tests/host/Isolation.h"
#include "tests/support/BootOptions.h"
#include "tests/support/RunningSetup.h"
#include "tests/support/Tablet.h"

using Host::ClickText;
using Host::Press;
using Host::PressKeys;
using Host::Settle;
using Host::Shows;

namespace {

class ShownForms : public FormsFixture {
 protected:
  void SetUp() override { Driver.FormSet.Title = Driver.Text(u"Gadget"); }

  QUESTION Ask(const std::u16string& Prompt, EFI_QUESTION_ID Id, UINT8 Flags = 0) {
    QUESTION Result = At(Id, Id, Flags);
    Result.Prompt = Driver.Text(Prompt);
    return Result;
  }
  Ops Colours(const QUESTION& Question) {
    return OneOf(Question, 1, {Option(Driver.Text(u"Red"), 0), Option(Driver.Text(u"Green"), 1)});
  }

  // Has SendForm show a link to a switch, whose change the driver answers with Request. Ends on the switch.
  void SendSwitch(EFI_BROWSER_ACTION_REQUEST Request, UINT8 Flags = 0) {
    Driver.OnCallback = [Request](const CALL& Call) {
      if (Call.Action != EFI_BROWSER_ACTION_CHANGED) return EFI_UNSUPPORTED;
      Call.Request = Request;
      return EFI_SUCCESS;
    };
    Driver.Publish(
        {Form(1, 0, Link(Ask(u"More", 2), 2)), Form(2, 0, CheckBox(Ask(u"Switch", 1, EFI_IFR_FLAG_CALLBACK | Flags)))});
    Host::PlugTablet();
    Host::InstallBoard();
    ASSERT_EQ(Host::StartDriver(), EFI_SUCCESS);
    Host::Start([this] {
      Sent = gFormBrowser2Protocol.SendForm(&gFormBrowser2Protocol, &Driver.Handle, 1, nullptr, 0, nullptr, nullptr);
    });
    ASSERT_TRUE(Host::RunUntil([] { return Shows(u"More"); }));
    Choose();
  }
  static void OnAFreshMachine(const std::function<void()>& Code) {
    Host::InChildProcess([&] {
      Code();
      return true;
    });
  }
  static void Choose() {
    Press(u'\r');
    Settle();
  }

  EFI_STATUS Sent = EFI_NOT_STARTED;
};

TEST_F(ShownForms, AFormRequestSubmitsOrDiscardsAndStaysOrLeaves) {
  const struct {
    EFI_BROWSER_ACTION_REQUEST Request;
    UINT8 Cached, Stored;
    const char16_t* Shown;
  } Rows[] = {
      {EFI_BROWSER_ACTION_REQUEST_NONE, 1, 0, u"Switch"},
      {EFI_BROWSER_ACTION_REQUEST_FORM_APPLY, 1, 1, u"Switch"},
      {EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD, 0, 0, u"Switch"},
      {EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT, 1, 1, u"More"},
      {EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT, 0, 0, u"More"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Request);
    OnAFreshMachine([&] {
      SendSwitch(Row.Request);
      Choose();
      EXPECT_EQ(Value(1), Row.Cached);
      EXPECT_EQ(Driver.Data[1], Row.Stored);
      EXPECT_TRUE(Shows(Row.Shown));
    });
  }
}

TEST_F(ShownForms, ARequestToEndSetupAsksFirstAndSparesWhatSendFormDidNotLoad) {
  const struct {
    EFI_BROWSER_ACTION_REQUEST Request;
    const char16_t* Question;
    Host::RunState End;
    UINT8 Stored;
  } Rows[] = {
      {EFI_BROWSER_ACTION_REQUEST_SUBMIT, u"Save configuration and exit?", Host::RunState::Returned, 1},
      {EFI_BROWSER_ACTION_REQUEST_EXIT, u"Quit without saving?", Host::RunState::Returned, 0},
      {EFI_BROWSER_ACTION_REQUEST_RESET, u"Reset without saving?", Host::RunState::Reset, 0},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Request);
    OnAFreshMachine([&] {
      Host::PutBootOption(1);
      Host::PutOrder({1});
      SendSwitch(Row.Request);
      const SETUP_DATA Before = Host::StoredSetup();
      Choose();
      EXPECT_TRUE(Shows(Row.Question));
      ClickText(u"Ok");
      EXPECT_EQ(Host::Finish(), Row.End);
      EXPECT_EQ(Sent, Row.End == Host::RunState::Returned ? EFI_SUCCESS : EFI_NOT_STARTED);
      EXPECT_EQ(Driver.Data[1], Row.Stored);
      EXPECT_THAT(Host::StoredOrder(), ElementsAre(1));
      EXPECT_TRUE(SameBytes(BytesOf(Host::StoredSetup()), BytesOf(Before)));
    });
  }
}

TEST_F(ShownForms, ARefusedSubmitIsReportedAndKeepsTheFormAndItsEdit) {
  SendSwitch(EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT, EFI_IFR_FLAG_RESET_REQUIRED);
  Driver.WriteStatus = EFI_DEVICE_ERROR;
  Choose();
  EXPECT_TRUE(Shows(u"ERROR"));
  Choose();
  EXPECT_TRUE(Shows(u"Switch"));
  EXPECT_EQ(Value(1), 1u);
  EXPECT_TRUE(gResetRequired);
}

TEST_F(ShownForms, ARequestBeforeAnyFormIsShownDoesNotHoldSetupUp) {
  for (EFI_BROWSER_ACTION_REQUEST Request = EFI_BROWSER_ACTION_REQUEST_RESET;
       Request <= EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD; ++Request) {
    SCOPED_TRACE(Request);
    OnAFreshMachine([&] {
      Driver.OnCallback = [Request](const CALL& Call) {
        Call.Request = Request;
        return EFI_SUCCESS;
      };
      Driver.Publish(Form(1, 0, CheckBox(Ask(u"Switch", 1, EFI_IFR_FLAG_CALLBACK))));
      Host::EnterSetup();
      EXPECT_TRUE(Shows(u"System Date"));
      // The forms are closed with the same request, when the screens have gone.
      Host::InSetup(ConfirmResetWithoutSaving);
      ClickText(u"Ok");
      EXPECT_EQ(Host::Finish(), Host::RunState::Reset);
    });
  }
}

TEST_F(ShownForms, AnEditThatIsOpenWhenItsFormChangesLandsOnNoOtherQuestion) {
  const struct {
    Ops Question;
    std::u16string Begin, End;
  } Rows[] = {
      {Colours(Ask(u"Edited", 1)), u"\r", u"\r"},
      {Byte(Ask(u"Edited", 1)), u"1", u"\r"},
      {Date(Ask(u"Edited", 1), EFI_QF_STORAGE_NORMAL), u"\r", u"\r"},
      {Password(Ask(u"Edited", 1), 0, 8), u"\ra", u"\ra\r"},
  };
  for (const auto& Row : Rows) {
    for (const bool Withdrawn : {false, true}) {
      SCOPED_TRACE(testing::Message() << &Row - Rows << Withdrawn);
      OnAFreshMachine([&] {
        Driver.Publish(Form(1, 0, Row.Question));
        Host::EnterSetup();
        Host::GoToQuestion(u"Edited");
        Host::Type(Row.Begin);
        Settle();
        Withdrawn ? Driver.Withdraw() : Driver.Publish(Form(1, 0, Byte(Ask(u"Other", 40))));
        Settle();
        Host::Type(Row.End);
        Settle();
        EXPECT_FALSE(Shows(u"Edited"));
        if (!Withdrawn) {
          EXPECT_EQ(Value(40), 0u);
        }
        // The keys still reach the page.
        PressKeys({SCAN_F10});
        EXPECT_TRUE(Shows(u"Cancel"));
      });
    }
  }
}

TEST_F(ShownForms, TheLinkToAFormSetComesAndGoesUnderTheUsersEyes) {
  Host::EnterSetup();
  Host::GoToQuestion(u"Network Stack");
  Driver.Publish(Form(1, 0, {}));
  Settle();
  EXPECT_TRUE(Shows(u"Gadget"));
  Driver.Withdraw();
  Settle();
  EXPECT_FALSE(Shows(u"Gadget"));
}

TEST_F(ShownForms, ARowHiddenWhileAStringIsEmptyComesWithItsText) {
  const Ops Unnamed = {QuestionRef(1), Op(EFI_IFR_LENGTH_OP), Op(EFI_IFR_ZERO_OP), Op(EFI_IFR_EQUAL_OP)};
  Driver.Publish(Form(1, 0, {String(Ask(u"Name", 1), 0, 8), SuppressIf(Unnamed, Byte(Ask(u"Named level", 20)))}));
  Host::EnterSetup();
  Host::GoToQuestion(u"Name");
  EXPECT_FALSE(Shows(u"Named level"));
  Host::Type(u"ab\r");
  Settle();
  EXPECT_TRUE(Shows(u"Named level"));
  Host::Type(u"\b\b\r");
  Settle();
  EXPECT_FALSE(Shows(u"Named level"));
}

TEST_F(ShownForms, ARefreshEventShowsTheNewValue) {
  constexpr EFI_GUID Group{1};
  Driver.Publish(Form(1, 0, {CheckBox(Ask(u"Switch", 1)), Byte(Ask(u"Reading", 2), RefreshOn(Group))}));
  Host::EnterSetup();
  Host::GoToQuestion(u"Switch");
  Driver.Data[2] = 77;
  ScopedEvent Signal;
  Signal.WatchGroup(Group, [](EFI_EVENT, void*) EFIAPI {});
  gBS->SignalEvent(Signal.Get());
  Host::RunFor(Host::Seconds(2));
  EXPECT_TRUE(Shows(u"77"));
}

}  // namespace
