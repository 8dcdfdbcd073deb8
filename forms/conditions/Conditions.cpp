#include "forms/conditions/Conditions.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "engine/password/Password.h"
#include "forms/browser/Callbacks.h"
#include "forms/expressions/Expression.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "platform/base/Protocol.h"
#include "platform/services/PostManager.h"
#include "strings/Forms.h"

namespace {

bool Holds(const CONTROL_DESCRIPTOR& Control, IfrOp Condition) {
  IFR_EXPRESSION_VALUE Result;
  return !EFI_ERROR(EvaluateExpression(Control, Condition.Next(), Result)) && static_cast<UINT8>(Result.Number) != 0;
}

// READ computes the question's value; WRITE and a default's VALUE act through their SET ops.
void RunQuestionExpressions(const CONTROL_DESCRIPTOR& Question) {
  for (const IfrOp Op : Question.QuestionIfr.Scope()) {
    if (Op.Code() == EFI_IFR_WRITE_OP) EvaluateQuestionExpression(Question, Op.Next());
    if (Op.Code() == EFI_IFR_DEFAULT_OP && Op.Next().Code() == EFI_IFR_VALUE_OP) {
      EvaluateQuestionExpression(Question, Op.Next().Next());
    }
    if (Op.Code() != EFI_IFR_READ_OP) continue;
    const IFR_EXPRESSION_VALUE Value = EvaluateQuestionExpression(Question, Op.Next());
    const UINTN Width = std::min<UINTN>(GetQuestionWidth(Question), sizeof(Value.Number));
    if (Value.IsNumber()) WriteControlValue(Question, BytesOf(Value.Number).first(Width));
  }
}

CONDITION_STATE StateByAccess(CONTROL_ACCESS Access) {
  if (gLoginLevel != LOGIN_USER || Access == CONTROL_ACCESS::Always) return COND_NONE;
  return Access == CONTROL_ACCESS::GrayedForUser ? COND_GRAYOUT : COND_SUPPRESS;
}

// Shows the error text of the first check on the page that gives the Objection.
bool ReportObjection(const PAGE_DESCRIPTOR& Page, CONDITION_STATE Objection, EFI_STRING_ID Title) {
  for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
    if (!Control.IsCheck() || EvaluateControlCondition(Control) != Objection) continue;
    // A board without a screen for the box still must not save.
    if (auto* PostManager = Locate<POST_MANAGER_PROTOCOL>()) {
      const PoolString Message = GetHiiString(Control.HiiHandle, Control.ConditionIfr.As<EFI_STRING_ID>());
      UINT8 Answer = 0;
      PostManager->DisplayMsgBox(GetHiiString(Title).Get(), Message.Get(), MESSAGE_BOX_OK, &Answer);
    }
    return true;
  }
  return false;
}

}  // namespace

CONDITION_STATE EvaluateOptionCondition(const CONTROL_DESCRIPTOR& Control, IfrOp Outermost, IfrOp Option) {
  if (!Outermost) return COND_NONE;
  CONDITION_STATE State = COND_NONE;
  for (IfrOp Condition = Control.Package->EnclosingCondition(Option);
       Condition && Condition.Address() >= Outermost.Address();
       Condition = Control.Package->EnclosingCondition(Condition)) {
    const bool Hides = Condition.Code() == EFI_IFR_SUPPRESS_IF_OP || Condition.Code() == EFI_IFR_DISABLE_IF_OP;
    if (Hides && Holds(Control, Condition)) return COND_SUPPRESS;
    if (Condition.Code() == EFI_IFR_GRAY_OUT_IF_OP && Holds(Control, Condition)) State = COND_GRAYOUT;
  }
  return State;
}

CONDITION_STATE EvaluateControlCondition(const CONTROL_DESCRIPTOR& Control) {
  if (Control.Has(CONTROL_FLAG_QUESTION_EXPRESSIONS)) RunQuestionExpressions(Control);
  if (Control.Access != CONTROL_ACCESS::ByConditions) return StateByAccess(Control.Access);
  if (!Control.IsCheck()) return EvaluateOptionCondition(Control, Control.ConditionIfr, Control.QuestionIfr);
  if (!Holds(Control, Control.ConditionIfr)) return COND_NONE;
  return Control.ControlType == CONTROL_TYPE_INCONSISTENT ? COND_INCONSISTENT : COND_NO_SUBMIT;
}

bool CheckPageInconsistency(const PAGE_DESCRIPTOR& Page) {
  return ReportObjection(Page, COND_INCONSISTENT, STR_INCONSISTENCY_ERROR);
}

bool CheckNoSubmitConditions() {
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (Page.IsLive() && ReportObjection(Page, COND_NO_SUBMIT, STR_SUBMIT_ERROR)) return true;
  }
  return false;
}

bool IsEditRefused(const CONTROL_DESCRIPTOR& Question) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(Question.PageIndex);
  if (!Page || !CheckPageInconsistency(*Page)) return false;
  SaveCallbackOldValue(nullptr);
  return true;
}

EFI_STATUS WriteCheckedControlValue(const CONTROL_DESCRIPTOR& Question, ByteView Value) {
  ByteBuffer Old;
  if (!Old.Resize(Value.size())) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(ReadControlValue(Question, Old.Span()));
  RETURN_IF_ERROR(WriteControlValue(Question, Value));
  if (!IsEditRefused(Question)) return EFI_SUCCESS;
  WriteControlValue(Question, Old.Span());
  return EFI_ABORTED;
}
