#include <algorithm>

#include "engine/variables/Variables.h"
#include "forms/expressions/Expression.h"
#include "forms/expressions/Operators.h"
#include "forms/tables/Lookups.h"

namespace {

// The bytes that a GET or SET names.
struct STORAGE_PLACE {
  UINT32 VariableIndex;
  UINT16 Offset;
  UINTN Width;
};

class QuestionEvaluator {
 public:
  explicit QuestionEvaluator(const CONTROL_DESCRIPTOR& Owner) : Control(Owner) {}

  IFR_EXPRESSION_VALUE Run(IfrOp First) {
    const IfrOp End = First.NextSibling();
    for (IfrOp Op = First; Op != End; Op = Op.Code() == EFI_IFR_MAP_OP ? Op.NextSibling() : Op.Next()) Apply(Op);
    return Stack.Pop();
  }

 private:
  void Apply(IfrOp Op) {
    switch (Op.Code()) {
      case EFI_IFR_THIS_OP: return PushQuestionValue(&Control, Stack);
      case EFI_IFR_GET_OP: return Get(Op.As<EFI_IFR_GET>());
      case EFI_IFR_SET_OP: return Set(Op.As<EFI_IFR_GET>());
      case EFI_IFR_MAP_OP: return Map(Op);
      case EFI_IFR_CONDITIONAL_OP: return Choose();
      case EFI_IFR_UNDEFINED_OP: return Stack.Fail(EFI_ABORTED);
      default:
        if (IsComparisonOp(Op.Code()) || IsArithmeticOp(Op.Code())) ApplyOperator(Op, Stack);
        ApplyIntegerConstant(Op, Stack);
    }
  }

  std::optional<STORAGE_PLACE> PlaceOf(const EFI_IFR_GET& Op) const {
    const std::optional<UINT32> Index = FindControlVariableByVarStoreId(Control, Op.VarStoreId, Op.VarStoreInfo);
    if (!Index) return std::nullopt;
    const bool ByName = gVariableList[*Index].Flags & VARIABLE_FLAG_NAME_VALUE;
    return STORAGE_PLACE{*Index, ByName ? UINT16{0} : Op.VarStoreInfo,
                         std::min(IfrTypeSize(Op.VarStoreType), sizeof(UINT64))};
  }

  void Get(const EFI_IFR_GET& Op) {
    const std::optional<STORAGE_PLACE> Place = PlaceOf(Op);
    if (!Place) return Stack.Fail(EFI_NOT_FOUND);
    UINT64 Value = 0;
    Stack.Fail(GetCachedVariableData(Place->VariableIndex, Place->Offset, Place->Width, &Value));
    Stack.PushNumber(Value);
  }

  void Set(const EFI_IFR_GET& Op) {
    IFR_EXPRESSION_VALUE Value = Stack.Pop();
    const std::optional<STORAGE_PLACE> Place = PlaceOf(Op);
    if (Place && Value.IsNumber())
      SetCachedVariableData(Place->VariableIndex, Place->Offset, Place->Width, &Value.Number);
    Stack.Push(std::move(Value));
  }

  // Any number serves as the condition.
  void Choose() {
    IFR_EXPRESSION_VALUE WhenTrue = Stack.Pop();
    IFR_EXPRESSION_VALUE WhenFalse = Stack.Pop();
    Stack.Push(std::move(Stack.Pop().Number != 0 ? WhenTrue : WhenFalse));
  }

  // The scope holds pairs of single ops. Without a match the last value evaluated stands.
  void Map(IfrOp MapOp) {
    const IFR_EXPRESSION_VALUE Wanted = Stack.Pop();
    IFR_EXPRESSION_VALUE Last;
    bool IsKey = true;
    bool Matched = false;
    for (const IfrOp Op : MapOp.Scope()) {
      if (Op.Code() == EFI_IFR_MAP_OP) return Stack.Fail(EFI_UNSUPPORTED);
      if (IsKey || Matched) {
        Apply(Op);
        Last = Stack.Pop();
      }
      if (Matched) break;
      Matched = IsKey && CompareIfrValues(Last, Wanted) == 0;
      IsKey = !IsKey;
    }
    Stack.Push(std::move(Last));
  }

  const CONTROL_DESCRIPTOR& Control;
  ValueStack Stack;
};

}  // namespace

IFR_EXPRESSION_VALUE EvaluateQuestionExpression(const CONTROL_DESCRIPTOR& Control, IfrOp First) {
  return QuestionEvaluator{Control}.Run(First);
}
