// A driver's questions as rows: what they show, and what edits do to the values and the driver.
#include <gmock/gmock.h>

#include <bit>

#include "engine/variables/Save.h"
#include "forms/values/Values.h"
#include "platform/base/Scope.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/save/SettingText.h"
#include "tests/host/Isolation.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Screen.h"
#include "tests/support/BootOptions.h"
#include "tests/support/FormDriver.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using namespace Ifr;

// Each test gives the driver a form whose questions lie in Driver.Data, opens it in the running
// setup, and works it by keys and clicks. The title set here is the "Gadget" that the tests look
// for in the path and in the list of drivers.
class Questions : public testing::Test {
 protected:
  Questions() { Driver.FormSet.Title = Driver.Text(u"Gadget"); }

  // Offset is the question's first byte in Driver.Data, so the questions of one form need offsets
  // far enough apart for their widths: a date at 0 takes four bytes, and the next question starts
  // at 4.
  QUESTION Ask(const std::u16string& Prompt, EFI_QUESTION_ID Id, UINTN Offset, UINT8 Flags = 0) {
    return Driver.Question(Prompt, Id, Offset, Flags);
  }
  // The values 7, 9 and 4 are out of numeric order, so an option's place in the list cannot pass
  // for its value. GreenFlags lets a test make Green the default.
  Ops Colours(QUESTION Question, UINT8 GreenFlags = 0) {
    return OneOf(Question, 1,
                 {Option(Driver.Text(u"Red"), 7), Option(Driver.Text(u"Green"), 9, GreenFlags),
                  Option(Driver.Text(u"Blue"), 4)});
  }
  // The form is published before setup is entered, and First names the row that has the focus when
  // the test's keys begin.
  void Open(const Ops& Rows, std::u16string_view First) {
    Driver.Publish(Form(1, 0, Rows));
    Host::EnterSetup();
    GoToQuestion(First);
  }
  // Reads the value as setup holds it, edits not yet saved included, and not Driver.Data. T must
  // have the question's width, and its sign where that matters.
  template <class T = UINT8>
  static T ValueOf(std::u16string_view Prompt) {
    T Value{};
    ReadControlValue(Host::FindQuestion(Prompt), WritableBytesOf(Value));
    return Value;
  }
  // Types into the focused field, and expects the box of its refusal; once the box is gone the field shows Kept again.
  static void ExpectRefused(std::u16string_view Typed, std::u16string_view Refusal, std::u16string_view Kept,
                            std::u16string_view Refused) {
    // Typed ends with the Enter that commits it, since the box is expected at once.
    Type(Typed);
    EXPECT_TRUE(Shows(Refusal));
    // The box has to go before the field is looked at: the refusal may quote the refused text, as
    // in "Its driver refused the value "a-b".", and would be found in its place.
    Press(u'\r');
    Settle();
    EXPECT_TRUE(Shows(Kept));
    EXPECT_FALSE(Shows(Refused));
  }

  FormDriver Driver;
};

TEST_F(Questions, NumbersKeepTheirWidthSignAndStep) {
  // 0xFE is -2 in a signed byte. The lower bound of that question, 0xF6, is -10 in the same way.
  Driver.Data[8] = 0xFE;
  // The step of the first number is 2 to the power of 40, whose low 32 bits are all zero.
  // Arithmetic cut to 32 bits would leave the value at 0.
  Open({Numeric(Ask(u"Wide", 1, 0), 8, {0, ~0ULL, 1ULL << 40}),
        Numeric(Ask(u"Signed", 2, 8), 1, {0xF6, 10, 1, EFI_IFR_DISPLAY_INT_DEC}),
        Numeric(Ask(u"Byte", 3, 9), 1, {0, 255, 1, EFI_IFR_DISPLAY_INT_DEC}),
        Numeric(Ask(u"Hex", 4, 10), 2, {0, 0xFFF, 1, EFI_IFR_DISPLAY_UINT_HEX})},
       u"Wide");
  EXPECT_TRUE(Shows(u"-2"));
  // Plus takes Wide from 0 to one step, and minus takes Signed from -2 to -3, with Down moving to
  // the next row each time.
  PressKeys({u'+', SCAN_DOWN, u'-', SCAN_DOWN});
  // 200 has its top bit set in a byte and would read as -56 if it were taken as signed. Down
  // commits it here, where the next number is committed by Enter.
  Type(u"200");
  Press(SCAN_DOWN);
  Type(u"1af\r");
  EXPECT_EQ(ValueOf<UINT64>(u"Wide"), 1ULL << 40);
  EXPECT_EQ(ValueOf<INT8>(u"Signed"), -3);
  EXPECT_EQ(ValueOf(u"Byte"), 200);
  EXPECT_EQ(ValueOf<UINT16>(u"Hex"), 0x1AF);
  // The change log reads them as their rows do.
  EXPECT_EQ(ViewOf(GetSettingText(Host::FindQuestion(u"Signed"))), u"-3");
  EXPECT_EQ(ViewOf(GetSettingText(Host::FindQuestion(u"Byte"))), u"200");
}

TEST_F(Questions, ANumberOutOfRangeIsRefusedAndKeepsTheFocus) {
  Open({CheckBox(Ask(u"First", 1, 0)), Numeric(Ask(u"Level", 2, 1), 1, {0, 50})}, u"Level");
  // 51 is one above the highest value allowed.
  Type(u"51\r");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  // The first Enter closes the box. The 5 then reaches Level only if the focus stayed there and
  // did not pass to another row.
  Type(u"\r5\r");
  EXPECT_EQ(ValueOf(u"Level"), 5);
}

TEST_F(Questions, AValueThatIsNoOptionIsRepaired) {
  // 99 is none of 7, 9 and 4. Opening the form is enough to repair it, without an edit: to the
  // default where an option is marked so, and to 4 where none is.
  Driver.Data[0] = Driver.Data[1] = 99;
  Open({Colours(Ask(u"With default", 1, 0), IsDefault), Colours(Ask(u"Without", 2, 1))}, u"Without");
  EXPECT_EQ(ValueOf(u"With default"), 9);
  EXPECT_EQ(ValueOf(u"Without"), 4);
}

TEST_F(Questions, AnEditThatTheDriverRefusesIsTakenBack) {
  constexpr UINT8 Flags = EFI_IFR_FLAG_CALLBACK | EFI_IFR_FLAG_RESET_REQUIRED;
  // The callback holds Answer by reference, so the test can change the driver's mind later without
  // publishing the form again.
  EFI_STATUS Answer = EFI_ACCESS_DENIED;
  Driver.OnCallback = [&](const FormDriver::CALL& Call) {
    return Call.Action == EFI_BROWSER_ACTION_CHANGING ? Answer : EFI_UNSUPPORTED;
  };
  Driver.Data[0] = 7;
  Open({Colours(Ask(u"Colour", 1, 0, Flags)), String(Ask(u"Name", 2, 2, Flags), 0, 8)}, u"Colour");
  // Plus tries to move the colour away from Red. The "Red" expected on the next line therefore
  // checks this edit too, as the name was empty and has no earlier text to look for.
  PressKeys({u'+', SCAN_DOWN});
  ExpectRefused(u"a-b\r", u"Its driver refused the value \"a-b\".", u"Red", u"a-b");
  // Both questions ask for a reset when they change, but an edit that was taken back is no change.
  EXPECT_FALSE(gResetRequired);

  Answer = EFI_SUCCESS;
  // The same text is now accepted, and Up commits it by leaving the field. This time the reset
  // flag has to be set.
  Type(u"a-b");
  Press(SCAN_UP);
  EXPECT_EQ(ReadControlText(Host::FindQuestion(u"Name")).View(), u"a-b");
  EXPECT_TRUE(gResetRequired);
}

// A driver may take a value at CHANGING and refuse it at CHANGED, with a box of its own on the console or without one.
// Either way the user hears of it once, the field shows what the driver holds, and the save page lists nothing.
TEST_F(Questions, AValueThatTheDriverRefusesOnceItIsInPlaceIsTakenBack) {
  // Each turn enters setup anew, so it runs in a process of its own. The returned value carries
  // the outcome of the expectations made there back to this process.
  for (const bool OwnBox : {true, false}) {
    SCOPED_TRACE(OwnBox ? "its own box" : "no box");
    EXPECT_TRUE(InChildProcess([&] {
      Driver.OnCallback = [&](const FormDriver::CALL& Call) {
        // Success at CHANGING lets the value in, and the error comes only at CHANGED, when it has
        // to be undone.
        if (Call.Action != EFI_BROWSER_ACTION_CHANGED) return EFI_SUCCESS;
        if (OwnBox) gST->ConOut->OutputString(gST->ConOut, u"Invalid name!");
        // The driver asks for the form to be applied in the same answer that refuses the value.
        // The request must not be followed, which the WriteCount of 0 below checks.
        Call.Request = EFI_BROWSER_ACTION_REQUEST_FORM_APPLY;
        return EFI_PROTOCOL_ERROR;
      };
      const CHAR16 Held[] = u"iqn.x";
      std::ranges::copy(BytesOf(Held), Driver.Data.begin());
      Open({String(Ask(u"Name", 1, 0, EFI_IFR_FLAG_CALLBACK), 4, 16)}, u"Name");
      // Five backspaces remove "iqn.x". The new text has ten characters, within the 4 to 16
      // allowed, so it is the driver that refuses it and not the form.
      Type(u"\b\b\b\b\bnot an iqn\r");
      EXPECT_EQ(Shows(u"Its driver refused the value \"not an iqn\"."), !OwnBox);
      // Setup's box is there to close only when the driver wrote nothing itself.
      if (!OwnBox) Press(u'\r');
      Settle();
      EXPECT_EQ(ReadControlText(Host::FindQuestion(u"Name")).View(), u"iqn.x");
      EXPECT_TRUE(Shows(u"iqn.x"));
      EXPECT_EQ(Driver.WriteCount, 0u);
      Press(SCAN_F10);
      EXPECT_TRUE(Shows(u"You have not made any changes to the BIOS settings."));
      return !testing::Test::HasFailure();
    }));
  }
}

// A text shorter than the form allows never reaches the driver: the user is told, with the text, and the field shows
// what the driver holds. An emptied field is given its value back without a word.
TEST_F(Questions, ATextTooShortIsRefusedAloud) {
  // Records the questions whose new values were put to the driver at CHANGING.
  std::vector<EFI_QUESTION_ID> Told;
  Driver.OnCallback = [&](const FormDriver::CALL& Call) {
    if (Call.Action == EFI_BROWSER_ACTION_CHANGING) Told.push_back(Call.QuestionId);
    return EFI_SUCCESS;
  };
  Open({String(Ask(u"Name", 1, 0, EFI_IFR_FLAG_CALLBACK), 4, 16)}, u"Name");
  // Four characters are exactly the least allowed, so this text is taken and becomes the one to
  // fall back on.
  Type(u"abcd\r");
  ASSERT_EQ(ReadControlText(Host::FindQuestion(u"Name")).View(), u"abcd");
  ExpectRefused(u"\b\b\b\bxyz\r", u"\"xyz\" is too short: this field takes at least 4 characters.", u"abcd", u"xyz");
  // The backspaces empty the field, which is also below the minimum but must put up no box.
  Type(u"\b\b\b\b\r");
  EXPECT_FALSE(Shows(u"Error"));
  EXPECT_TRUE(Shows(u"abcd"));
  EXPECT_EQ(ReadControlText(Host::FindQuestion(u"Name")).View(), u"abcd");
  // One entry, for "abcd": neither "xyz" nor the empty text was put to the driver.
  EXPECT_THAT(Told, testing::ElementsAre(1));
}

// The click on a tab, or the arrow key towards it, that leaves the field puts up the driver's box, and does nothing
// behind it: no other form, and no other tab marked. Once the box has gone, the same way leads there.
TEST_F(Questions, LeavingAFieldWhoseDriverPutsUpABoxStopsThere) {
  // The request is made when a value has changed. Leaving the field a second time without typing
  // changes nothing, so no box stops it then.
  Driver.OnCallback = [](const FormDriver::CALL& Call) {
    if (Call.Action == EFI_BROWSER_ACTION_CHANGED) Call.Request = EFI_BROWSER_ACTION_REQUEST_RESET;
    return EFI_SUCCESS;
  };
  Open({String(Ask(u"Name", 1, 0, EFI_IFR_FLAG_CALLBACK), 0, 8)}, u"Name");
  const EFI_FORM_ID Gadget = gActiveFormId;
  const std::tuple<const char*, void (*)(), std::u16string_view> Ways[] = {
      {"a click on the tab", [] { ClickText(u"Monitor"); }, u"rk"}, {"Right", [] { Press(SCAN_RIGHT); }, u"ab"}};
  std::u16string Stored;  // the text typed goes on from what the field holds
  // The first turn stores "rk" and the second adds "ab" to it, which makes "rkab", within the
  // eight characters allowed.
  for (const auto& [Name, Leave, Typed] : Ways) {
    SCOPED_TRACE(Name);
    Type(Typed);
    Stored += Typed;
    Leave();
    Settle();
    EXPECT_TRUE(Shows(u"Reset without saving?"));
    EXPECT_EQ(gActiveFormId, Gadget);
    EXPECT_THAT(MarkedTabs(), testing::ElementsAre(u"Advanced"));
    // Cancel turns down the reset, not the edit: the text typed stays stored, as the check below
    // expects.
    ClickText(u"Cancel");
    Settle();
    EXPECT_TRUE(Shows(u"Advanced\\Gadget"));
    EXPECT_EQ(ReadControlText(Host::FindQuestion(u"Name")).View(), Stored);
    Leave();
    Settle();
    EXPECT_EQ(gActiveFormId, FORM_MONITOR);
    EXPECT_THAT(MarkedTabs(), testing::ElementsAre(u"Monitor"));
    // Monitor is the tab to the right of Advanced, so Left leads back, and the next turn starts on
    // the field again.
    Press(SCAN_LEFT);
    GoToQuestion(u"Name");
  }
}

TEST_F(Questions, AnEditThatTheFormForbidsIsRefusedBeforeTheDriverHearsOfIt) {
  std::vector<EFI_QUESTION_ID> Told;
  Driver.OnCallback = [&](const FormDriver::CALL& Call) {
    if (Call.Action == EFI_BROWSER_ACTION_CHANGING) Told.push_back(Call.QuestionId);
    return EFI_SUCCESS;
  };
  Driver.Data[1] = 5;
  // True when Strict and Loose are both on, which is the state to be refused. The condition
  // belongs to Loose alone.
  const Ops NotBoth = And(EqIdVal(1, 1), EqIdVal(3, 1));
  Open({CheckBox(Ask(u"Strict", 1, 0)),
        Numeric(Ask(u"Level", 2, 1, EFI_IFR_FLAG_CALLBACK), 1, {0, 50},
                InconsistentIf(Driver.Text(u"Not thirteen"), EqIdVal(2, 13))),
        CheckBox(Ask(u"Loose", 3, 2, EFI_IFR_FLAG_CALLBACK), 0,
                 InconsistentIf(Driver.Text(u"Not loose while strict"), NotBoth))},
       u"Level");
  Type(u"13\r");
  EXPECT_TRUE(Shows(u"Not thirteen"));
  Press(u'\r');
  EXPECT_FALSE(Shows(u"Not thirteen"));
  EXPECT_TRUE(Shows(u"5"));
  EXPECT_EQ(ValueOf(u"Level"), 5);
  // 14 passes the form's check, so it is the first value of Level that the driver is told of.
  Type(u"14\r");
  EXPECT_EQ(ValueOf(u"Level"), 14);

  // A check of one question may forbid an edit of another.
  PressKeys({SCAN_DOWN, u'\r', SCAN_UP, SCAN_UP, u'\r'});
  // Down and Enter turned Loose on, which was allowed while Strict was off. Two steps up, turning
  // Strict on would make Loose's condition true, so that edit is refused although Strict has no
  // check of its own.
  EXPECT_TRUE(Shows(u"Not loose while strict"));
  Press(u'\r');
  EXPECT_EQ(ValueOf(u"Strict"), 0);
  // Question 2 was put to the driver for 14 and question 3 for Loose. The 13 is missing because
  // the form refused it first.
  EXPECT_THAT(Told, testing::ElementsAre(2, 3));

  // The driver's bytes are compared after the save, so they show that the refused edits did not
  // reach it and the accepted ones did.
  InSetup([] { EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS); });
  EXPECT_EQ(Driver.Data[0], 0);
  EXPECT_EQ(Driver.Data[1], 14);
  EXPECT_EQ(Driver.Data[2], 1);
}

TEST_F(Questions, ConditionsFollowEachEdit) {
  Open({CheckBox(Ask(u"Simple", 1, 0)), SuppressIf(EqIdVal(1, 1), CheckBox(Ask(u"Hidden", 2, 1))),
        GrayOutIf(EqIdVal(1, 1), CheckBox(Ask(u"Greyed", 3, 2))),
        CheckBox(Ask(u"Read-only", 4, 3, EFI_IFR_FLAG_READ_ONLY)), CheckBox(Ask(u"Last", 5, 4))},
       u"Simple");
  // Taken while Hidden still shows: once it goes, the greyed row must move up into its place and
  // leave no gap.
  const Point Second = PlaceOfText(u"Hidden");
  // Enter turns Simple on. From there a single Down has to pass the hidden, the greyed and the
  // read-only rows to reach Last, which the second Enter turns on.
  PressKeys({u'\r', SCAN_DOWN, u'\r'});
  EXPECT_FALSE(Shows(u"Hidden"));
  EXPECT_EQ(PlaceOfText(u"Greyed"), Second);
  EXPECT_EQ(ValueOf(u"Last"), 1);
  // Up passes the same rows back to Simple, which is turned off. Down then stops at Hidden, now
  // shown again.
  PressKeys({SCAN_UP, u'\r', SCAN_DOWN, u'\r'});
  EXPECT_EQ(ValueOf(u"Hidden"), 1);
}

TEST_F(Questions, ADateInAVariableLeavesTheClockAlone) {
  CopyBytes(Driver.Data, BytesOf(EFI_HII_DATE{2001, 2, 3}));
  Open(Date(Ask(u"Due", 1, 0), EFI_QF_STORAGE_NORMAL), u"Due");
  EXPECT_TRUE(Shows(u"02/03/2001"));
  // Enter opens the editor, Up raises the day from 3 to 4, and Enter takes the date.
  PressKeys({u'\r', SCAN_UP, u'\r'});
  EXPECT_TRUE(Shows(u"02/04/2001"));
  // If the edit had gone to the clock instead of the variable, the clock's year would now be 2001.
  EFI_TIME Now;
  gRT->GetTime(&Now, nullptr);
  EXPECT_NE(Now.Year, 2001);
}

TEST_F(Questions, ADateThatTheFormForbidsIsRefused) {
  CopyBytes(Driver.Data, BytesOf(EFI_HII_DATE{2001, 2, 3}));
  // The date's four bytes are compared as one number: year 2001, month 2 and day 4 make 0x040207D1
  // in little-endian order.
  const UINT32 Fourth = std::bit_cast<UINT32>(EFI_HII_DATE{2001, 2, 4});
  // The operands come before the operator, as IFR expressions are evaluated on a stack.
  const Ops IsFourth = {QuestionRef(1), Number(Fourth), Op(EFI_IFR_EQUAL_OP)};
  Open(Date(Ask(u"Due", 1, 0), EFI_QF_STORAGE_NORMAL, InconsistentIf(Driver.Text(u"Not on the fourth"), IsFourth)),
       u"Due");
  PressKeys({u'\r', SCAN_UP, u'\r'});
  EXPECT_TRUE(Shows(u"Not on the fourth"));
  Press(u'\r');
  EXPECT_TRUE(Shows(u"02/03/2001"));
  EXPECT_EQ(ValueOf<UINT32>(u"Due"), std::bit_cast<UINT32>(EFI_HII_DATE{2001, 2, 3}));
}

TEST_F(Questions, AClockThatRefusesIsReportedAndKeepsItsDate) {
  const EFI_TIME Today{2024, 6, 15, 10};
  // The clock has to be set while SetTime still works. The failing one replaces it further down,
  // until the end of the test.
  gRT->SetTime(&Today);
  Host::EnterSetup();
  GoToQuestion(u"System Date");
  const ScopedValue Refusing{gRT->SetTime, [](const EFI_TIME*) EFIAPI -> EFI_STATUS { return EFI_DEVICE_ERROR; }};
  PressKeys({u'\r', SCAN_UP, u'\r'});
  EXPECT_TRUE(Shows(u"The clock could not be set."));
  Press(u'\r');
  EXPECT_TRUE(Shows(u"06/15/2024"));
  // The day tried must not stay on the screen once the clock has refused it.
  EXPECT_FALSE(Shows(u"06/16/2024"));
}

TEST_F(Questions, TheArrowOfALinkIsGreyedWithIt) {
  const QUESTION More{.Prompt = Driver.Text(u"More"), .Id = 2};
  Driver.Publish({Form(1, 0, {CheckBox(Ask(u"Lock", 1, 0)), GrayOutIf(EqIdVal(1, 1), Link(More, 2))}), Form(2, 0, {})});
  Host::EnterSetup();
  GoToQuestion(u"Lock");
  // The arrow is found from the focused field of Lock: up to its row, on to the next row, which is
  // the link's, and down to its first child. This holds only while Lock has the focus and the link
  // stands right after it.
  const CView& Arrow = *GetFocusedNode()->Parent->Next->FirstChild->GetView();
  // Takes the highest blue value among the pixels along the middle line of the arrow, read from
  // the frame buffer at the view's absolute place.
  const auto Brightest = [&] {
    UINT8 Blue = 0;
    for (INT32 X = 0; X < Arrow.GetWidth(); ++X) {
      const INT32 Middle = Arrow.GetAbsY() + Arrow.GetHeight() / 2;
      Blue = std::max(Blue, FrameBuffer()[Middle * DisplayResolution().Width + Arrow.GetAbsX() + X].Blue);
    }
    return Blue;
  };
  const UINT8 Usable = Brightest();
  Press(u'\r');
  Settle();
  // About half as bright, give or take an eighth of the usable brightness: for 200, between 75 and
  // 125.
  EXPECT_NEAR(Brightest(), Usable / 2, Usable / 8);
  Press(u'\r');
  Settle();
  EXPECT_EQ(Brightest(), Usable);
}

TEST_F(Questions, ARefreshedQuestionFollowsItsDriverButSparesTyping) {
  Open({Numeric(Ask(u"Typed", 1, 0), 1, {0, 99}), Numeric(Ask(u"Reading", 2, 1), 1, {0, 99}, Refresh(1))}, u"Typed");
  // The 4 is left uncommitted while the other question is refreshed. The 2 typed afterwards makes
  // 42 only if the field kept its text and the focus.
  Type(u"4");
  Driver.Data[1] = 77;
  // Two seconds are enough for a refresh interval of one second to pass.
  RunFor(Seconds(2));
  EXPECT_TRUE(Shows(u"77"));
  Type(u"2\r");
  EXPECT_EQ(ValueOf(u"Typed"), 42);
}

TEST_F(Questions, AnOpenEditorHoldsTheRefreshBackOnlyWhileItLives) {
  CopyBytes(Driver.Data, BytesOf(EFI_HII_DATE{2001, 2, 3}));
  // The date takes bytes 0 to 3, so Reading lies at byte 4.
  Open({Date(Ask(u"Due", 1, 0), EFI_QF_STORAGE_NORMAL), Numeric(Ask(u"Reading", 2, 4), 1, {0, 99}, Refresh(1))},
       u"Due");
  // Opens the date's editor, which then holds back the refresh of the other row.
  Press(u'\r');
  Driver.Data[4] = 77;
  RunFor(Seconds(2));
  EXPECT_FALSE(Shows(u"77"));
  // The editor is ended by a rebuild of its node, without Enter or Escape. The refresh must go on
  // after that too, so the hold has to end with the editor itself and not with a key.
  InSetup([] {
    SetupTreeNode* Editor = GetFocusedNode();
    Editor->Mark(NODE_REBUILD);
    RefreshSetupTree(Editor);
  });
  RunFor(Seconds(2));
  EXPECT_TRUE(Shows(u"77"));
}

TEST_F(Questions, TheShownFormMayBeReplacedAndWithdrawn) {
  const Ops Kept{CheckBox(Ask(u"First", 1, 0)), CheckBox(Ask(u"Second", 2, 1))};
  Open(Kept, u"Second");
  // The new row comes before the focused one. Enter must still act on Second, so the focus has to
  // follow the question and not the row's position.
  Driver.Publish(Form(1, 0, {CheckBox(Ask(u"New", 3, 2)), Kept}));
  Settle();
  EXPECT_TRUE(Shows(u"New"));
  Press(u'\r');
  EXPECT_EQ(ValueOf(u"Second"), 1);

  // With its form gone, setup has to fall back to the page above, where the driver's entry is gone
  // as well.
  Driver.Withdraw();
  Settle();
  EXPECT_TRUE(Shows(u"Network Stack"));
  EXPECT_FALSE(Shows(u"Gadget"));
  Driver.Publish(Form(1, 0, Kept));
  Settle();
  // The driver's entry is back after the second publishing, and leads to its form again.
  ClickText(u"Gadget");
  EXPECT_TRUE(Shows(u"Advanced\\Gadget"));
}

TEST_F(Questions, TheWayBackLeadsToTheLinkThatWasTaken) {
  const auto To = [&](const std::u16string& Prompt, EFI_QUESTION_ID Id, EFI_FORM_ID Target) {
    return Link({.Prompt = Driver.Text(Prompt), .Id = Id}, Target);
  };
  // Form 4 can be reached through form 2 and through form 3, so its number alone does not tell
  // which way leads back.
  const Ops Forms{Form(1, 0, {To(u"Left", 1, 2), To(u"Right", 2, 3)}), Form(2, 0, To(u"Via left", 3, 4)),
                  Form(3, 0, To(u"Via right", 4, 4)), Form(4, 0, CheckBox(Ask(u"Shared", 5, 0)))};
  Driver.Publish(Forms);
  Host::EnterSetup();
  GoToQuestion(u"Left");
  for (const auto* Way : {u"Via left", u"Via right"}) {
    // The first Enter follows the link on form 1 and the second the link on form 2 or 3, which
    // ends on form 4.
    Type(u"\r\r");
    // The forms are replaced while form 4 shows, and the link that was taken must still be known
    // afterwards.
    Driver.Publish(Forms);
    Settle();
    Press(SCAN_ESC);
    EXPECT_TRUE(Shows(Way));
    // Escape returns to form 1 with the focus on the link taken there, and Down goes from Left to
    // Right for the second turn.
    PressKeys({SCAN_ESC, SCAN_DOWN});
  }
}

// The driver replaces its forms without the one that held the link taken: the way back, the path and the tab bar then
// go by the form's other way in.
TEST_F(Questions, TheWayBackOutlivesTheFormOfTheLinkTaken) {
  const auto To = [&](const std::u16string& Prompt, EFI_QUESTION_ID Id, EFI_FORM_ID Target) {
    return Link({.Prompt = Driver.Text(Prompt), .Id = Id}, Target);
  };
  const Ops Left = Form(2, Driver.Text(u"Left form"), To(u"Via left", 3, 4));
  const Ops Right = Form(3, Driver.Text(u"Right form"), To(u"Via right", 4, 4));
  const Ops Shared = Form(4, Driver.Text(u"Shared form"), CheckBox(Ask(u"Shared", 5, 0)));
  // Leaves out a form together with the link that leads to it, so that form 1 has no link to a
  // missing form.
  const auto Publish = [&](bool WithLeft, bool WithRight) {
    Ops Links, Forms;
    if (WithLeft) Links += To(u"Left", 1, 2), Forms += Left;
    if (WithRight) Links += To(u"Right", 2, 3), Forms += Right;
    Driver.Publish({Form(1, 0, Links), Forms, Shared});
    Settle();
  };
  Publish(true, true);
  Host::EnterSetup();
  for (const bool ByLeft : {true, false}) {
    GoToQuestion(ByLeft ? u"Left" : u"Right");
    Type(u"\r\r");
    EXPECT_TRUE(Shows(u"Shared"));
    // Removes the way just taken and keeps the other. Having come by Left, the user now finds the
    // path through Right form.
    Publish(!ByLeft, ByLeft);
    const std::u16string Other = ByLeft ? u"Right" : u"Left";
    EXPECT_TRUE(Shows(u"Advanced\\Gadget\\" + Other + u" form\\Shared form")) << "the way in by " << ByLeft;
    EXPECT_THAT(MarkedTabs(), testing::ElementsAre(u"Advanced"));
    Press(SCAN_ESC);
    EXPECT_TRUE(Shows(u"Via " + (ByLeft ? std::u16string{u"right"} : u"left")));
    Press(SCAN_ESC);
    // Both ways are put back while form 1 shows, since the next turn starts from the other link.
    Publish(true, true);
  }
}

TEST_F(Questions, ADriverMayBarALink) {
  // The callback gives this answer to each call, whatever the action. Access denied keeps the link
  // from being followed.
  EFI_STATUS Answer = EFI_ACCESS_DENIED;
  Driver.OnCallback = [&](const FormDriver::CALL&) { return Answer; };
  const QUESTION More{.Prompt = Driver.Text(u"More"), .Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK};
  Driver.Publish({Form(1, 0, Link(More, 2)), Form(2, Driver.Text(u"Inside"), CheckBox(Ask(u"Inner", 2, 0)))});
  Host::EnterSetup();
  GoToQuestion(u"More");
  Press(u'\r');
  EXPECT_FALSE(Shows(u"Inner"));
  // Unsupported means that the driver has no objection, so the same Enter now opens form 2.
  Answer = EFI_UNSUPPORTED;
  Press(u'\r');
  // A click on the path leads back from form 2 to the form with the link.
  ClickText(u"Advanced\\Gadget\\Inside");
  EXPECT_TRUE(Shows(u"More"));
}

}  // namespace
