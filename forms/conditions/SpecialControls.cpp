#include "forms/conditions/SpecialControls.h"

#include "engine/variables/VariableDescriptor.h"
#include "forms/tables/Lookups.h"

namespace {

IfrOp EnclosingCondition(const CONTROL_DESCRIPTOR& Control, IfrOp Op) {
  return Control.ConditionIfr ? Control.Package->EnclosingCondition(Op) : IfrOp{};
}

UINT16 ComparedValue(const CONTROL_DESCRIPTOR& Control, IfrOp Test) {
  if (Test == Control.ItemTest) return Control.ItemIndex;
  if (Test.Code() == EFI_IFR_EQ_ID_VAL_OP) return Test.As<EFI_IFR_EQ_ID_VAL>().Value;
  return ByteReader{Test.After<EFI_IFR_EQ_ID_VAL_LIST>()}.U16();
}

// The comparison that a SUPPRESS_IF or GRAY_OUT_IF starts with, or null.
IfrOp LeadingTest(IfrOp Condition) {
  if (Condition.Code() != EFI_IFR_SUPPRESS_IF_OP && Condition.Code() != EFI_IFR_GRAY_OUT_IF_OP) return {};
  IfrOp Test = Condition.Next();
  if (Test.Code() == EFI_IFR_NOT_OP) Test = Test.Next();
  return Test.Code() == EFI_IFR_EQ_ID_VAL_OP || Test.Code() == EFI_IFR_EQ_ID_VAL_LIST_OP ? Test : IfrOp{};
}

const SPECIAL_GUID_DESCRIPTOR* FindSpecialGuid(UINT32 VariableIndex) {
  const VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(VariableIndex);
  for (const SPECIAL_GUID_DESCRIPTOR& Entry : gSpecialGuidList) {
    if (Variable && Entry.Guid == Variable->VendorGuid) return &Entry;
  }
  return nullptr;
}

}  // namespace

SPECIAL_CONDITION FindSpecialCondition(const CONTROL_DESCRIPTOR& Control) {
  // From the inside out, so the outermost of several wins.
  SPECIAL_CONDITION Found;
  for (IfrOp Condition = Control.QuestionIfr; (Condition = EnclosingCondition(Control, Condition));) {
    const IfrOp Test = LeadingTest(Condition);
    const CONTROL_DESCRIPTOR* Tested = Test ? FindQuestion(Control.PageIndex, Test.As<EFI_QUESTION_ID>()) : nullptr;
    const SPECIAL_GUID_DESCRIPTOR* Entry = Tested ? FindSpecialGuid(Tested->VariableIndex) : nullptr;
    if (Entry) Found = {Entry, Tested->VariableIndex, ComparedValue(Control, Test), Test};
  }
  return Found;
}

CONTROL_DESCRIPTOR MakeItemControl(const CONTROL_DESCRIPTOR& Template, UINT16 Item) {
  CONTROL_DESCRIPTOR Copy = Template;
  Copy.ItemTest = FindSpecialCondition(Template).Test;
  Copy.ItemIndex = Item;
  return Copy;
}

UINT16 GetSuppressIfQuestionValue(const CONTROL_DESCRIPTOR& Control) {
  constexpr UINT16 NoValue = 0xFFFF;
  if (Control.ConditionIfr.Code() != EFI_IFR_SUPPRESS_IF_OP) return NoValue;
  IfrOp Condition = EnclosingCondition(Control, Control.QuestionIfr);
  while (Condition && Condition.Code() != EFI_IFR_SUPPRESS_IF_OP) Condition = EnclosingCondition(Control, Condition);

  for (const IfrOp Op : Condition.Scope()) {
    if (IsQuestionOp(Op.Code())) break;
    if (Op.Code() == EFI_IFR_EQ_ID_VAL_OP) return ComparedValue(Control, Op);
  }
  return NoValue;
}
