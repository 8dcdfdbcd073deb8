#include "forms/expressions/Expression.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "forms/expressions/Operators.h"
#include "forms/tables/Lookups.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"

namespace {

// Rules may refer to each other in a ring, or many times over.
constexpr UINTN MaxRuleDepth = 8;
constexpr UINTN MaxRuleCalls = 256;

constexpr UINT64 MaxId = 0xFFFF;

class Evaluator {
 public:
  Evaluator(const CONTROL_DESCRIPTOR& Owner, UINTN RuleDepth, UINTN& RuleCallCount)
      : Control(Owner), Depth(RuleDepth), RuleCalls(RuleCallCount) {}

  EFI_STATUS Run(IfrOp First, IFR_EXPRESSION_VALUE& Result) {
    for (IfrOp Op = First; !EFI_ERROR(Stack.Status()) && Apply(Op);) Op = Op.Next();
    if (Stack.Size() != 1) Stack.Fail(EFI_INVALID_PARAMETER);
    Result = Stack.Pop();
    return Stack.Status();
  }

 private:
  bool Apply(IfrOp Op) {
    switch (Op.Code()) {
      case EFI_IFR_EQ_ID_VAL_OP: TestAgainstList(Op, Op.After<EFI_QUESTION_ID>(), 1); break;
      case EFI_IFR_EQ_ID_VAL_LIST_OP:
        TestAgainstList(Op, Op.After<EFI_IFR_EQ_ID_VAL_LIST>(), Op.As<EFI_IFR_EQ_ID_VAL_LIST>().ListLength);
        break;
      case EFI_IFR_EQ_ID_ID_OP: {
        // Two string questions compare by their whole texts, not by the first bytes of their storage.
        const auto Ids = Op.As<EFI_IFR_EQ_ID_ID>();
        PushValueOf(Ids.QuestionId1);
        PushValueOf(Ids.QuestionId2);
        CompareTopTwo(EFI_IFR_EQUAL_OP, Stack);
        break;
      }
      case EFI_IFR_QUESTION_REF1_OP: PushValueOf(Op.As<EFI_QUESTION_ID>()); break;
      case EFI_IFR_QUESTION_REF2_OP: PushValueOf(PopId()); break;
      case EFI_IFR_QUESTION_REF3_OP: PushForeignQuestion(Op.As<EFI_IFR_QUESTION_REF3>()); break;
      case EFI_IFR_THIS_OP: PushThis(); break;
      case EFI_IFR_RULE_REF_OP: PushRule(Op.As<UINT8>()); break;
      case EFI_IFR_STRING_REF1_OP:
        Stack.Push({.Type = EFI_IFR_TYPE_STRING, .Text = GetHiiString(Control.HiiHandle, Op.As<EFI_STRING_ID>())});
        break;
      case EFI_IFR_STRING_REF2_OP: Stack.PushText(DuplicateText(GetHiiString(Control.HiiHandle, PopId()).Get())); break;
      default:
        if (ApplyIntegerConstant(Op, Stack) || ApplyOperator(Op, Stack) || ApplyStringOperator(Op, Stack)) return true;
        // What is left on the stack is only part of the answer.
        if (IsExpressionOp(Op.Code())) Stack.Fail(EFI_UNSUPPORTED);
        return false;
    }
    return true;
  }

  UINT16 PopId() {
    const UINT64 Id = Stack.PopInteger(EFI_NOT_FOUND);
    if (Id > MaxId) Stack.Fail(EFI_NOT_FOUND);
    return Id;
  }

  UINT64 ValueOf(EFI_QUESTION_ID QuestionId) {
    PushQuestionValue(FindQuestion(Control.PageIndex, QuestionId), Stack);
    return Stack.Pop().Number;
  }

  void PushValueOf(EFI_QUESTION_ID QuestionId) { PushTextOrValue(FindQuestion(Control.PageIndex, QuestionId)); }

  // The value of a string question is its text, which may be empty.
  void PushTextOrValue(const CONTROL_DESCRIPTOR* Question) {
    if (!Question || Question->ControlType != CONTROL_TYPE_STRING) return PushQuestionValue(Question, Stack);
    Stack.PushText(DuplicateText(ReadControlText(*Question).View()));
  }

  // EQ_ID_VAL is a list of one, except that it compares all 64 bits.
  void TestAgainstList(IfrOp Op, ByteView List, UINTN Count) {
    UINT64 Value = ValueOf(Op.As<EFI_QUESTION_ID>());
    if (Op.Code() == EFI_IFR_EQ_ID_VAL_LIST_OP) Value = static_cast<UINT16>(Value);
    bool Found = false;
    ByteReader Values{List};
    for (UINTN Index = 0; Index < Count && !Values.Empty(); ++Index) {
      const UINT16 Listed = Values.U16();
      Found |= Value == (Index == 0 && Op == Control.ItemTest ? Control.ItemIndex : Listed);
    }
    Stack.PushBoolean(Found);
  }

  // The page on which to start looking; nothing when the form set is absent or the device has several.
  std::optional<UINT16> PageOfForeignQuestion(const EFI_IFR_QUESTION_REF3& Where) const {
    if (Where.Guid != EFI_GUID{}) {
      const PAGE_DESCRIPTOR* Page = FindPageOfFormSetGuid(Where.Guid);
      return Page ? std::optional{Page->PageNumber} : std::nullopt;
    }
    if (Where.DevicePath == 0) return Control.PageIndex;

    const PoolString Path = GetHiiString(Control.HiiHandle, Where.DevicePath);
    std::optional<UINT16> Found;
    for (const PAGE_DESCRIPTOR& Page : gPageList) {
      const bool IsRoot = Page.ParentPage == 0 || Page.Has(PAGE_FLAG_ATTACH);
      if (!Page.IsLive() || !IsRoot || !PageHasDevicePath(Page, ViewOf(Path))) continue;
      if (Found) return std::nullopt;
      Found = Page.PageNumber;
    }
    return Found.value_or(Control.PageIndex);
  }

  void PushForeignQuestion(const EFI_IFR_QUESTION_REF3& Where) {
    const EFI_QUESTION_ID QuestionId = PopId();
    const std::optional<UINT16> Page = PageOfForeignQuestion(Where);
    PushTextOrValue(Page ? FindQuestion(*Page, QuestionId) : nullptr);
  }

  // A check speaks of the question before it, and sees a string question as its text.
  void PushThis() {
    if (!Control.IsCheck()) return Stack.PushNumber(ValueOf(Control.QuestionId));
    const CONTROL_DESCRIPTOR* Question = &Control;
    while (Question && Question->IsCheck())
      Question = GetPageControl(Control.PageIndex, Question->QuestionKey - UINTN{1});
    if (!Question || Question->ControlType != CONTROL_TYPE_STRING) return PushQuestionValue(Question, Stack);

    const SecretText Text = ReadControlText(*Question);
    if (Text.View().empty()) return Stack.Fail(EFI_NOT_STARTED);
    Stack.PushText(DuplicateText(Text.View()));
  }

  void PushRule(UINT8 RuleId) {
    if (Depth == MaxRuleDepth || ++RuleCalls > MaxRuleCalls) return Stack.Fail(EFI_ABORTED);
    for (UINTN Position = 0; const CONTROL_DESCRIPTOR* Rule = GetPageControl(Control.PageIndex, Position); ++Position) {
      if (Rule->ControlType != CONTROL_TYPE_RULE || Rule->QuestionId != RuleId) continue;
      IFR_EXPRESSION_VALUE Result;
      Stack.Fail(Evaluator{Control, Depth + 1, RuleCalls}.Run(Rule->ConditionIfr, Result));
      return Stack.Push(std::move(Result));
    }
    Stack.Fail(EFI_NOT_FOUND);
  }

  const CONTROL_DESCRIPTOR& Control;
  const UINTN Depth;
  UINTN& RuleCalls;
  ValueStack Stack;
};

}  // namespace

EFI_STATUS EvaluateExpression(const CONTROL_DESCRIPTOR& Control, IfrOp First, IFR_EXPRESSION_VALUE& Result) {
  UINTN RuleCalls = 0;
  return Evaluator{Control, 0, RuleCalls}.Run(First, Result);
}

void PushQuestionValue(const CONTROL_DESCRIPTOR* Question, ValueStack& Stack) {
  if (!Question) return Stack.Fail(EFI_NOT_FOUND);
  // A value that cannot be read, such as that of a variable not yet created, counts as zero.
  UINT64 Value = 0;
  ReadControlValue(*Question,
                   WritableBytesOf(Value).first(std::min<UINTN>(GetQuestionWidth(*Question), sizeof(Value))));
  Stack.PushNumber(Value);
}
