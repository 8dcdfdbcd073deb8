/*
 * Drives an edit box with keys, clicks and changes of focus, and checks what it shows, reports and
 * refuses. A test hands the box a question with its limits or lengths, a value and the focus
 * before it types or clicks. The results come back as the shown text, the recorded events and a
 * refusal count fed by a global hook. Events and refusals pile up until they are taken, so the
 * table of number cases empties both after each case.
 */
#include "engine/FrontEnd.h"
#include "gui/widgets/base/Surroundings.h"
#include "gui/widgets/editors/EditBox.h"
#include "tests/gui/controls/ControlFixture.h"

namespace {

using A = Attribute;
using enum DisplayFormat;

class EditBox : public ControlFixture {
 protected:
  struct Range {
    VALUE_KIND Kind;
    DisplayFormat Format;
    INT64 Minimum, Maximum, Step;
  };

  void SetUp() override {
    ControlFixture::SetUp();
    Box = Make<CEditBox>(Pages(), Size(200, 34), With(A::CommitOnChange));
    Other = AddOther();
    gEditBoxServices.RefuseInput = [this](void* /*Handle*/) { ++Refusals; };
  }

  void GiveNumber(const Range& Limits, INT64 Number) {
    Ref<CQuestionData> Data = CQuestionData::Create();
    Data->Minimum = Limits.Minimum;
    Data->Maximum = Limits.Maximum;
    Data->Step = Limits.Step;
    Data->Format = Limits.Format;
    Give(Box, Limits.Kind, TypedValue::FromNumber(Number), Data);
    Focus(Box);
  }

  void GiveString(VALUE_KIND Kind, UINT16 MinLength, UINT16 MaxLength, TextView Text) {
    Ref<CQuestionData> Data = CQuestionData::Create();
    Data->MinLength = MinLength;
    Data->MaxLength = MaxLength;
    Give(Box, Kind, TypedValue::FromText(Text), Data);
    Focus(Box);
  }

  // While the box commits on change, plus and minus step a string. Tests that need to type a minus
  // as a character turn that off first.
  void StopCommittingOnChange() { Box->ApplyAttributes(With(A::CommitOnChange, false)); }
  std::u16string Shown() const { return std::u16string{Box->Label->GetText()}; }

  CEditBox* Box;
  CWidget* Other;
  int Refusals = 0;
};

// Steps count from the minimum: with 3 and 5 the values are 3, 8, 13 and so on, so 9 snaps down to
// 8. The first digit replaces the old number, and a fourth digit is dropped, so 1989 becomes 198.
// On Enter an emptied field counts as 0, which is refused below a minimum of 3 but accepted where
// 0 is allowed.
TEST_F(EditBox, ANumberIsSnappedToItsStepAndRefusedOutOfRange) {
  constexpr Range FIVES{VALUE_KIND_UINT8, UnsignedDecimal, 3, 200, 5};
  constexpr Range SIGNED{VALUE_KIND_INT8, SignedDecimal, -100, 50, 7};
  // A maximum of -1 is the largest unsigned 64-bit number, so the limits must be compared as
  // unsigned. Stepping up from -2, which is 18446744073709551614, would pass it, and the value
  // stays.
  constexpr Range WIDE{VALUE_KIND_UINT64, UnsignedDecimal, 0, -1, 2};
  constexpr Range HEX{VALUE_KIND_UINT16, Hexadecimal, 0, 0xFFF, 0};
  const struct {
    Range Limits;
    INT64 Start;
    TextView Keys, Shown;
    std::optional<INT64> Committed;  // else refused
  } Cases[] = {
      {FIVES, 13, u"9\r", u"8", 8},
      {FIVES, 13, u"1989\r", u"198", 198},
      {FIVES, 13, u"2\r", u"13", {}},
      {FIVES, 13, u"264\r", u"13", {}},  // 8 as a byte
      {FIVES, 13, u"\b\b\r", u"13", {}},
      {FIVES, 13, u"+", u"18", 18},
      {FIVES, 198, u"+", u"198", 198},
      {FIVES, 3, u"-", u"3", 3},
      {SIGNED, -100, u"6\r", u"5", 5},
      {SIGNED, -100, u"51\r", u"-100", {}},
      {SIGNED, 5, u"-", u"-2", -2},
      {SIGNED, -2, u"+", u"5", 5},
      {WIDE, -2, u"+", u"18446744073709551614", -2},
      {WIDE, 0, u"-", u"0", 0},
      {WIDE, 4, u"18446744073709551616\r", u"4", {}},
      {WIDE, 4, u"\b\r", u"0", 0},
      {HEX, 0, u"G_1f\r", u"1F", 0x1F},
      {{VALUE_KIND_UINT8, UnsignedDecimal, 0, 0, 1}, 0, u"0\r", u"0", 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    GiveNumber(Case.Limits, Case.Start);
    Type(Case.Keys);
    EXPECT_EQ(Shown(), Case.Shown);
    EXPECT_EQ(TakeActivations(), Case.Committed ? std::vector{Chosen(*Case.Committed)} : std::vector<RecordedEvent>{});
    // A refused input must call the hook exactly once and an accepted one not at all. A step
    // stopped at a limit counts as accepted.
    EXPECT_EQ(std::exchange(Refusals, 0), !Case.Committed);
  }
}

TEST_F(EditBox, LeavingCommitsOnceAndAnEmptiedFieldKeepsItsValue) {
  const std::function<void()> Ways[] = {[this] { Focus(Other); }, [this] { Click(Other); }};
  for (const auto& Leave : Ways) {
    // Backspacing 42 away and leaving reports 42 again, unlike Enter, which takes an empty field
    // as 0. A click elsewhere is both a click and a loss of focus, yet it may commit only once.
    for (const auto& [Keys, Number] : {std::pair{u"7", 7}, {u"\b\b", 42}}) {
      GiveNumber({VALUE_KIND_UINT8, UnsignedDecimal, 0, 99, 1}, 42);
      Type(Keys);
      Leave();
      EXPECT_THAT(TakeActivations(), ElementsAre(Chosen(Number)));
    }
  }
}

TEST_F(EditBox, AStringIsCommittedOnlyWithinItsLengths) {
  StopCommittingOnChange();
  GiveString(VALUE_KIND_STRING, 2, 5, u"ab");
  // Typing appends to a string. The limit of 5 admits " -c" after "ab" and drops the d.
  Type(u" -cd\r");
  ASSERT_EQ(Events.back().Text(), u"ab -c");
  Events.clear();
  // Four backspaces leave "a", one short of the minimum of 2, so Enter commits nothing and the
  // last committed text returns.
  Type(u"\b\b\b\b\r");
  EXPECT_THAT(TakeActivations(), IsEmpty());
  EXPECT_EQ(Shown(), u"ab -c");
}

TEST_F(EditBox, TheEndOfALongTextStaysInSightWhileTyping) {
  GiveString(VALUE_KIND_STRING, 0, 60, u"");
  Type(u"the quick brown fox jumps over the lazy dog");
  EXPECT_TRUE(Shown().ends_with(u"lazy dog") && Shown().size() < 25);
}

TEST_F(EditBox, TheDriverOfASteppedStringLearnsTheDirection) {
  GiveString(VALUE_KIND_STRING, 0, 8, u"Auto");
  std::vector<UINT64> Directions;
  // The step flag has to be read inside the callback, as it changes from event to event and is 0
  // again for Enter.
  OnEvent = [&](WidgetEvent&) { Directions.push_back(gStringStepKeys); };
  Type(u"+-\r");
  EXPECT_THAT(Directions, ElementsAre(STRING_STEP_PLUS, STRING_STEP_MINUS, 0));
}

TEST_F(EditBox, APasswordIsNeverShownAndItsKeysGoThroughTheCallback) {
  StopCommittingOnChange();
  GiveString(VALUE_KIND_PASSWORD, 0, 4, u"longer secret");
  // The value has 13 characters, more than the maximum of 4. Deleting some and leaving must keep
  // it whole, which the 13 stars show.
  Type(u"\b\b\b\b");
  Focus(Other);
  EXPECT_EQ(Shown(), u"*************");

  GiveString(VALUE_KIND_PASSWORD, 0, 4, u"");
  OnEvent = [](WidgetEvent& Event) {
    // The callback answers by writing through the pointer: x is refused and the rest turned to
    // upper case. From "ax-bcd" that leaves A-BC, and the d no longer fits into 4.
    if (Event.Character)
      *Event.Character = *Event.Character == u'x' ? CEditBox::REFUSED_CHARACTER : ToUpperAscii(*Event.Character);
  };
  Type(u"ax-bcd\r");
  EXPECT_EQ(Shown(), u"****");
  EXPECT_THAT(TakeActivations(), IsEmpty());
  Box->ApplyAttributes(With(A::ReportPassword));
  Press(u'\r');
  EXPECT_EQ(Events.back().Text(), u"A-BC");
}

TEST_F(EditBox, AClickAsksForTheKeyboardThatSuitsTheQuestion) {
  std::vector<KeyboardLayout> Asked;
  gEditBoxServices.ShowKeyboard = [&Asked](KeyboardLayout Layout) { Asked.push_back(Layout); };
  for (const DisplayFormat Format : {UnsignedDecimal, Hexadecimal}) {
    GiveNumber({VALUE_KIND_UINT8, Format, 0, 99, 1}, 0);
    Click(Box);
  }
  Box->SetState(WidgetState::Greyed);
  Click(Box);
  EXPECT_THAT(Asked, ElementsAre(KeyboardLayout::Digits, KeyboardLayout::HexDigits));
}

}  // namespace
