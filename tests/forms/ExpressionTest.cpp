// Expressions, and the states of the controls under them.
#include <variant>

#include "forms/conditions/Conditions.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/expressions/Expression.h"
#include "platform/services/BootVariables.h"
#include "tests/forms/FormsFixture.h"

namespace {

// Runs hand-written IFR opcodes through the expression evaluator and through the code that turns
// conditions into control states. Check makes each expression the suppress condition of a question
// of its own, loads the form and evaluates the expression from that control, so the parser takes
// part as well. The Conditions tests work one level up: they nest conditions, edit the questions
// these depend on and read the states again. Failure is an expected outcome in both: a FAILS row
// wants an error, and a condition that cannot be evaluated must count as false.
constexpr UINT64 Ones = ~UINT64{0};
// Has no bits in the low 32, so a cut to 32 bits shows: 3 * (Big + 2) would give 6, and 10 / (Big
// + 5) would give 2 instead of 0.
constexpr UINT64 Big = UINT64{1} << 32;

class Expressions : public FormsFixture {
 protected:
  // Stands for a row whose evaluation must return an error.
  struct FAILS {};
  struct ROW {
    const char* What;
    Ops Expression;
    // The type held here picks the comparison: a number is checked against Result.Number and a
    // text against Result.Text.
    std::variant<UINT64, std::u16string, FAILS> Expected;
  };

  // Not static, because the text must first become a string of Driver. The rows are built before
  // Check publishes the form, so the string is there in time.
  Ops S(const CHAR16* String) { return StringRef(Driver.Text(String)); }
  static Ops N(UINT64 Value) { return Number(Value); }
  static Ops With(EFI_IFR_OPCODE Code, UINT8 Format) { return Op(Code, {BytesOf(Format)}); }

  // Each expression gets a question of its own, after those of Context.
  void Check(const Ops& Context, std::initializer_list<ROW> Rows) {
    Ops Inside = Context;
    EFI_QUESTION_ID Id = FirstRow;
    // Each of these questions lies on byte 0, which is therefore what THIS reads in a row.
    for (const ROW& Row : Rows) Inside += SuppressIf(Row.Expression, Byte(At(Id++, 0)));
    LoadForm(Inside);
    // Counts the ids again in the same order, which pairs each row with its question.
    Id = FirstRow;
    for (const ROW& Row : Rows) {
      SCOPED_TRACE(Row.What);
      const CONTROL_DESCRIPTOR& Control = Question(Id++);
      IFR_EXPRESSION_VALUE Result;
      // Next() steps from the opcode that opens the condition to the expression inside it.
      EXPECT_EQ(EFI_ERROR(EvaluateExpression(Control, Control.ConditionIfr.Next(), Result)),
                std::holds_alternative<FAILS>(Row.Expected));
      if (const auto* Number = std::get_if<UINT64>(&Row.Expected)) {
        EXPECT_EQ(Result.Number, *Number);
      } else if (const auto* Text = std::get_if<std::u16string>(&Row.Expected)) {
        EXPECT_EQ(std::u16string{ViewOf(Result.Text)}, *Text);
      }
    }
  }

  // Leaves the ids below it free for the questions of Context.
  static constexpr EFI_QUESTION_ID FirstRow = 100;
};

// Operands are pushed in the order written and an operator takes them from the top, so 1, 2,
// SUBTRACT is 1 - 2 and wraps to all ones. At the end exactly one value must be left: two are an
// error, and so is an operator that lacks an operand. Numbers are not taken for booleans, neither
// as a condition nor in AND.
TEST_F(Expressions, Numbers) {
  // A shift by 65 counts as one by 65 - 64 = 1 and gives 2. The 16-bit constant is followed by the
  // bytes 78 56 34 12, of which the first two make 0x5678. CONDITIONAL with true picks the value
  // pushed last, here 2.
  Check({}, {
                {"64-bit product", {N(3), N(Big + 2), Op(EFI_IFR_MULTIPLY_OP)}, 3 * Big + 6},
                {"64-bit divisor", {N(10), N(Big + 5), Op(EFI_IFR_DIVIDE_OP)}, 0u},
                {"remainder", {N(17), N(5), Op(EFI_IFR_MODULO_OP)}, 2u},
                {"zero divisor", {N(1), N(0), Op(EFI_IFR_DIVIDE_OP)}, FAILS{}},
                {"wraps", {N(1), N(2), Op(EFI_IFR_SUBTRACT_OP)}, Ones},
                {"shift modulo 64", {N(1), N(65), Op(EFI_IFR_SHIFT_LEFT_OP)}, 2u},
                {"unsigned order", {Op(EFI_IFR_ONES_OP), Op(EFI_IFR_ZERO_OP), Op(EFI_IFR_GREATER_THAN_OP)}, 1u},
                {"narrow constant", Op(EFI_IFR_UINT16_OP, {BytesOf(UINT32{0x12345678})}), 0x5678u},
                {"true takes the top", {True(), N(1), N(2), Op(EFI_IFR_CONDITIONAL_OP)}, 2u},
                {"condition is no boolean", {N(1), N(1), N(2), Op(EFI_IFR_CONDITIONAL_OP)}, FAILS{}},
                {"logic on numbers", And(N(1), True()), FAILS{}},
                {"scoped form", Or(False(), Not(False())).InScopeOfFirst(), 1u},
                {"two values left", {True(), True()}, FAILS{}},
                {"operand missing", {N(1), Op(EFI_IFR_ADD_OP)}, FAILS{}},
            });
}

TEST_F(Expressions, Strings) {
  Ops Doubling = S(u"x");
  // Each round doubles the text, so 40 rounds would make 2 to the power of 40 characters. The
  // evaluator has to give up with an error long before that.
  for (int Times = 0; Times < 40; ++Times) Doubling += {Op(EFI_IFR_DUP_OP), Op(EFI_IFR_CATENATE_OP)};
  // FIND looks for B in abab from index 2, ignoring case, and gets 3; a search that finds nothing
  // gives all ones. MID cuts an oversized count down to what is left. TOKEN takes the two dashes
  // as one separator, or else token 1 would be empty. SPAN reads 09 as the range from 0 to 9 and
  // stops at the digit, index 2.
  Check({}, {
                {"hex text", {S(u"0x1F"), Op(EFI_IFR_TO_UINT_OP)}, 31u},
                {"decimal text", {S(u"31"), Op(EFI_IFR_TO_UINT_OP)}, 31u},
                {"boolean there and back", {True(), With(EFI_IFR_TO_STRING_OP, 0), Op(EFI_IFR_TO_BOOLEAN_OP)}, 1u},
                {"to hex", {N(0xAB), With(EFI_IFR_TO_STRING_OP, EFI_IFR_STRING_LOWERCASE_HEX)}, u"ab"},
                {"catenate", {S(u"a"), S(u"b"), Op(EFI_IFR_CATENATE_OP), Op(EFI_IFR_TO_UPPER_OP)}, u"AB"},
                {"order", {S(u"ab"), S(u"b"), Op(EFI_IFR_LESS_THAN_OP)}, 1u},
                {"text against number", {S(u"1"), N(1), Op(EFI_IFR_EQUAL_OP)}, FAILS{}},
                {"match", {S(u"a*"), S(u"abc"), Op(EFI_IFR_MATCH_OP)}, 1u},
                {"find", {S(u"abab"), S(u"B"), N(2), With(EFI_IFR_FIND_OP, EFI_IFR_FF_CASE_INSENSITIVE)}, 3u},
                {"find beyond", {S(u"abab"), S(u"b"), N(4), With(EFI_IFR_FIND_OP, 0)}, Ones},
                {"mid", {S(u"abcde"), N(1), N(Ones), Op(EFI_IFR_MID_OP)}, u"bcde"},
                {"token", {S(u"a--b--c"), S(u"--"), N(1), Op(EFI_IFR_TOKEN_OP)}, u"b"},
                {"token beyond", {S(u"a,b"), S(u""), N(Ones), Op(EFI_IFR_TOKEN_OP)}, u""},
                {"span", {S(u"ab1c"), S(u"09"), N(0), With(EFI_IFR_SPAN_OP, EFI_IFR_FLAGS_FIRST_MATCHING)}, 2u},
                {"missing string", {StringRef(999), Op(EFI_IFR_LENGTH_OP)}, FAILS{}},
                {"endless growth", Doubling, FAILS{}},
            });
}

TEST_F(Expressions, QuestionsAndRules) {
  Host::FormDriver Other{2};
  Other.Data[0] = 77;
  // Published before Check, whose load has to find both form sets.
  Other.Publish(Form(1, 0, Byte(At(1, 0))));
  // Question 1 is the byte 7 at offset 1. Question 2 takes four bytes from there, 07 00 01 00,
  // which is 0x00010007. EqIdVal compares the whole number, so it is not 7, while the list
  // compares the low sixteen bits and finds 7.
  Driver.Data = {5, 7, 0, 1, 0};
  // Questions and rules have separate ids: question 1 gives 7, though rule 1 gives 40. A rule's
  // result is pushed above what its caller has on the stack, so 2 and rule 1 add up to 42. Rule 3
  // refers to itself and must end in an error, not in endless recursion.
  Check({Byte(At(1, 1)), Numeric(At(2, 1), 4, {}), Rule(1, N(40)), Rule(3, RuleRef(3))},
        {
            {"a question, not the rule of that id", QuestionRef(1), 7u},
            {"equality sees all bits", EqIdVal(2, 7), 0u},
            {"a list sees sixteen", EqIdValList(2, {1, 7}), 1u},
            {"this", Op(EFI_IFR_THIS_OP), 5u},
            {"another form set",
             {N(1), Op(EFI_IFR_QUESTION_REF3_OP, {BytesOf(EFI_IFR_QUESTION_REF3{0, Other.FormSet.Guid})})},
             77u},
            {"no such question", EqIdVal(50, 0), FAILS{}},
            {"a rule keeps its caller's operands", {N(2), RuleRef(1), Op(EFI_IFR_ADD_OP)}, 42u},
            {"a question is no rule", RuleRef(2), FAILS{}},
            {"endless rule", RuleRef(3), FAILS{}},
        });
}

TEST_F(Expressions, ReadAndWriteMapAQuestionOntoItsStorage) {
  // Both name the same store, First its byte 0 and Second its byte 1.
  const EFI_IFR_GET First{Host::FormDriver::DataStore, 0}, Second{Host::FormDriver::DataStore, 1};
  const Ops Read = {Op(EFI_IFR_GET_OP, {BytesOf(First)}), Op(EFI_IFR_MAP_OP, {}, {N(1), N(10), N(2), N(20)})};
  const Ops Write = {Op(EFI_IFR_THIS_OP), N(3), N(4), Op(EFI_IFR_CONDITIONAL_OP),
                     Op(EFI_IFR_SET_OP, {BytesOf(Second)})};
  // GET reads this 2, and the map, which pairs 1 with 10 and 2 with 20, turns it into 20 for
  // question 1.
  Driver.Data[0] = 2;
  Load(FormMap(1, {{0, EFI_HII_STANDARD_FORM_GUID}},
               {Byte({.Id = 1}, {Op(EFI_IFR_READ_OP), Ops{Read}.InScopeOfFirst(), Op(EFI_IFR_WRITE_OP),
                                 Ops{Write}.InScopeOfFirst()}),
                Byte(At(2, 1))}));
  EvaluateControlCondition(Question(1));
  EXPECT_EQ(Value(1), 20u);
  // Question 1 has no storage of its own. What its write expression sets lands in byte 1, where
  // question 2 shows it.
  EXPECT_EQ(Value(2), 4u);
}

using Conditions = FormsFixture;

TEST_F(Conditions, OnlyTheEnclosingOnesCount) {
  const auto Q = [](EFI_QUESTION_ID Id) { return Byte(At(Id, 0)); };
  Load({Form(1, 0,
             {SuppressIf(False(), {DisableIf(True(), Q(1)), Q(2), GrayOutIf(True(), Q(3))}),
              GrayOutIf(True(), {SuppressIf(True(), Q(4)), SuppressIf(False(), Q(5))}),
              SuppressIf(EqIdVal(50, 0), Q(6))}),
        SuppressIf(True(), Form(2, 0, Q(7))), Form(3, 0, Q(8))});
  std::vector<CONDITION_STATE> States;
  for (EFI_QUESTION_ID Id = 1; Id <= 8; ++Id) States.push_back(EvaluateControlCondition(Question(Id)));
  // Question 1 is disabled, which is reported as suppressed, and its neighbour 2 is not affected.
  // In 4 the inner suppression outweighs the outer gray-out, and in 5 the gray-out holds although
  // the inner condition is false. The condition of 6 names a question that does not exist, so it
  // does not apply. Question 7 inherits from the condition around its form, and 8 lies in a form
  // after it.
  EXPECT_THAT(States, ElementsAre(COND_SUPPRESS, COND_NONE, COND_GRAYOUT, COND_SUPPRESS, COND_GRAYOUT, COND_NONE,
                                  COND_SUPPRESS, COND_NONE));
}

// Question 1 holds 1 and the byte that GET reads holds 0, so that the whole expression is false, while its first half
// alone, where an evaluator that stopped at GET would end, is true.
TEST_F(Conditions, AnOpThatCannotBeEvaluatedMakesTheWholeConditionFalse) {
  const EFI_IFR_GET Zero{Host::FormDriver::DataStore, 9, EFI_IFR_TYPE_NUM_SIZE_8};
  const Ops Partly = And(EqIdVal(1, 1), {Op(EFI_IFR_GET_OP, {BytesOf(Zero)}), Number(1), Op(EFI_IFR_EQUAL_OP)});
  Driver.Data[0] = 1;
  LoadForm({Byte(At(1, 0)), SuppressIf(Partly, Byte(At(2, 1))), DisableIf(Partly, Byte(At(3, 2))),
            GrayOutIf(Partly, Byte(At(4, 3))), Byte(At(5, 4), {InconsistentIf(0, Partly), NoSubmitIf(0, Partly)})});
  IFR_EXPRESSION_VALUE Result;
  // Asked directly, the evaluator reports the failure. The states below show that callers take it
  // as a false condition, for each of the five kinds.
  EXPECT_EQ(EvaluateExpression(Question(2), Question(2).ConditionIfr.Next(), Result), EFI_UNSUPPORTED);

  std::vector<CONDITION_STATE> States;
  for (EFI_QUESTION_ID Id = 2; Id <= 4; ++Id) States.push_back(EvaluateControlCondition(Question(Id)));
  // The two checks are controls of their own in the page's list and are picked out by IsCheck.
  // With questions 2 to 4 they make the five states.
  for (const CONTROL_DESCRIPTOR& Control : Page().Controls) {
    if (Control.IsCheck()) States.push_back(EvaluateControlCondition(Control));
  }
  ASSERT_THAT(States, ElementsAre(COND_NONE, COND_NONE, COND_NONE, COND_NONE, COND_NONE));
  EXPECT_FALSE(CheckPageInconsistency(Page()));
  EXPECT_FALSE(CheckNoSubmitConditions());
}

TEST_F(Conditions, OptionsFollowOnlyTheirOwn) {
  // The question itself is suppressed, yet its first option must still be offered. The second
  // depends on its own condition, which holds while question 1 is 0.
  LoadForm({Byte(At(1, 0)),
            SuppressIf(True(), OneOf(At(2, 2), 2, {Option(5, 0x100), SuppressIf(EqIdVal(1, 0), Option(6, 0x200))}))});
  const auto Offered = [&] {
    CONTROL_OPTIONS List;
    GetControlOptions(Question(2), List);
    std::vector<UINT64> Values;
    for (const CONTROL_OPTION& Each : List.Options) Values.push_back(Each.Value);
    return Values;
  };
  EXPECT_THAT(Offered(), ElementsAre(0x100));
  Edit(1, 1);
  EXPECT_THAT(Offered(), ElementsAre(0x100, 0x200));
}

TEST_F(Conditions, ACheckSeesItsStringQuestionAsText) {
  // True when the text of THIS has fewer than two characters. LENGTH needs a text, so the check
  // must see the question it belongs to as a string and not as a number.
  const Ops TooShort = {Op(EFI_IFR_THIS_OP), Op(EFI_IFR_LENGTH_OP), Number(2), Op(EFI_IFR_LESS_THAN_OP)};
  LoadForm(String(At(1, 0), 0, 8, {NoSubmitIf(0, False()), InconsistentIf(0, TooShort)}));
  Edit(1, BytesOf(u"a"));
  // Index 0 is the question and 1 the no-submit check, so 2 is the inconsistency check. The text a
  // has length 1, less than 2; ab has length 2 and passes.
  EXPECT_EQ(EvaluateControlCondition(Page().Controls[2]), COND_INCONSISTENT);
  Edit(1, BytesOf(u"ab"));
  EXPECT_EQ(EvaluateControlCondition(Page().Controls[2]), COND_NONE);
}

TEST_F(Conditions, AQuestionReferenceSeesAStringQuestionAsText) {
  // Wraps a reference into a test for length 0. It is used with an id written in the opcode and
  // with one taken from the stack, and both must give a text.
  const auto Empty = [](const Ops& Reference) {
    return Ops{Reference, Op(EFI_IFR_LENGTH_OP), Op(EFI_IFR_ZERO_OP), Op(EFI_IFR_EQUAL_OP)};
  };
  LoadForm({String(At(1, 0), 0, 8), SuppressIf(Empty(QuestionRef(1)), Byte(At(2, 16))),
            SuppressIf(Empty({Number(1), Op(EFI_IFR_QUESTION_REF2_OP)}), Byte(At(3, 17)))});
  const auto States = [&] {
    return std::vector{EvaluateControlCondition(Question(2)), EvaluateControlCondition(Question(3))};
  };
  EXPECT_THAT(States(), ElementsAre(COND_SUPPRESS, COND_SUPPRESS));
  Edit(1, BytesOf(u"ab"));
  EXPECT_THAT(States(), ElementsAre(COND_NONE, COND_NONE));
  Edit(1, BytesOf(u""));
  EXPECT_THAT(States(), ElementsAre(COND_SUPPRESS, COND_SUPPRESS));
}

// A new password and its confirmation: only the whole texts decide, and EQ_ID_VAL against 0 still tells an empty one.
TEST_F(Conditions, TwoStringQuestionsAreTheSameOnlyWhenTheirWholeTextsAre) {
  const Ops Same = Op(EFI_IFR_EQ_ID_ID_OP, {BytesOf(EFI_IFR_EQ_ID_ID{1, 2})});
  // A text takes 18 bytes, eight characters and a terminator, so question 2 starts at 18 and the
  // single bytes at 36.
  LoadForm({String(At(1, 0), 0, 8), String(At(2, 18), 0, 8, NoSubmitIf(0, Not(Same))),
            SuppressIf(Same, Byte(At(3, 36))), GrayOutIf(Not(Same), Byte(At(4, 37))),
            SuppressIf(EqIdVal(1, 0), Byte(At(5, 38))),
            SuppressIf(Op(EFI_IFR_EQ_ID_ID_OP, {BytesOf(EFI_IFR_EQ_ID_ID{1, 3})}), Byte(At(6, 39)))});
  const CONTROL_DESCRIPTOR* Refusal = nullptr;
  for (const CONTROL_DESCRIPTOR& Control : Page().Controls) {
    // The form has one check, the no-submit condition inside question 2.
    if (Control.IsCheck()) Refusal = &Control;
  }
  ASSERT_NE(Refusal, nullptr);

  // Shown is the state of question 3, Grayed of question 4 and WhileEmpty of question 5. The first
  // row's texts agree in four characters, which are eight bytes, so comparing them as 64-bit
  // numbers would call them equal. In the third and fourth rows one text is the beginning of the
  // other, once on each side, and that must not count as the same.
  struct {
    const char16_t *New, *Confirm;
    bool Refused;
    CONDITION_STATE Shown, Grayed, WhileEmpty;
  } const Rows[] = {
      {u"pass1234", u"pass5678", true, COND_NONE, COND_GRAYOUT, COND_NONE},
      {u"pass1234", u"pass1234", false, COND_SUPPRESS, COND_NONE, COND_NONE},
      {u"pass", u"pass1234", true, COND_NONE, COND_GRAYOUT, COND_NONE},
      {u"pass1234", u"pass", true, COND_NONE, COND_GRAYOUT, COND_NONE},
      {u"", u"", false, COND_SUPPRESS, COND_NONE, COND_SUPPRESS},
      {u"a", u"", true, COND_NONE, COND_GRAYOUT, COND_NONE},
  };
  // As the edit box commits a text: padded with zeroes to the question's width.
  const auto Text = [](std::u16string_view Of) {
    // Starts out zeroed, and that supplies the terminator, since the view's size does not include
    // it.
    Bytes Stored(18);
    memcpy(Stored.data(), Of.data(), Of.size() * sizeof(char16_t));
    return Stored;
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(testing::Message() << "row " << &Row - Rows);
    ASSERT_EQ(Edit(1, Text(Row.New)), EFI_SUCCESS);
    ASSERT_EQ(Edit(2, Text(Row.Confirm)), EFI_SUCCESS);
    EXPECT_EQ(EvaluateControlCondition(*Refusal), Row.Refused ? COND_NO_SUBMIT : COND_NONE);
    EXPECT_THAT(std::vector({EvaluateControlCondition(Question(3)), EvaluateControlCondition(Question(4)),
                             EvaluateControlCondition(Question(5))}),
                ElementsAre(Row.Shown, Row.Grayed, Row.WhileEmpty));
    // A text is never the same as a number, even an empty text and 0.
    EXPECT_EQ(EvaluateControlCondition(Question(6)), COND_NONE);
  }
}

TEST_F(Conditions, ASpecialVariableTiesAControlToAnItem) {
  // The value 2 is what the conditions on question 1 are compared with.
  Host::PutVariable(u"BootManager", BOOT_MANAGER_GUID, BytesOf(UINT16{2}));
  Load({VarStore(2, BOOT_MANAGER_GUID, "BootManager", 2),
        Form(1, 0,
             {Numeric({.Id = 1, .VarStore = 2}, 2, {}), Byte(At(2, 0)),
              SuppressIf(EqIdVal(2, 9), {Action({.Id = 3}), GrayOutIf(EqIdValList(1, {3, 4}), Action({.Id = 4}))}),
              SuppressIf(EqIdVal(1, SPECIAL_VALUE_TEMPLATE), Action({.Id = 5}))})});
  // The condition around question 3 tests question 2, which is not in the special store, so no
  // item follows from it.
  EXPECT_EQ(GetSpecialControlValue(Question(3)), SPECIAL_VALUE_NONE);
  // The inner condition lists 3 and 4 for the special variable, and the first of them is the
  // control's value.
  EXPECT_EQ(GetSpecialControlValue(Question(4)), 3);
  EXPECT_EQ(FindSpecialCondition(Question(5)).VariableIndex, VARIABLE_INDEX_BOOT_OPTION_COUNT);

  // A template control stands for a whole list, and MakeItemControl makes the control for one item
  // of it.
  EXPECT_EQ(GetSpecialControlValue(MakeItemControl(Question(5), 1)), 1);
  EXPECT_EQ(EvaluateControlCondition(MakeItemControl(Question(5), 1)), COND_NONE);
  // The item's number takes the template's place in the condition. The variable holds 2, so item 2
  // is suppressed and item 1 is not.
  EXPECT_EQ(EvaluateControlCondition(MakeItemControl(Question(5), 2)), COND_SUPPRESS);
}

}  // namespace
