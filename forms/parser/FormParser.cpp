#include "forms/parser/FormParser.h"

#include <algorithm>

#include "forms/conditions/SpecialControls.h"
#include "forms/parser/Limits.h"
#include "forms/parser/RefreshEvents.h"
#include "forms/values/ControlDefaults.h"
#include "forms/values/Question.h"

namespace {

constexpr EFI_GUID GuidCheckboxMarker = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;
constexpr UINT8 MaxRefreshTicks = 0xFF;

CONTROL_TYPE ControlTypeOf(IfrOp Op) {
  switch (Op.Code()) {
    case EFI_IFR_SUBTITLE_OP: return CONTROL_TYPE_SUBTITLE;
    case EFI_IFR_TEXT_OP: return CONTROL_TYPE_TEXT;
    case EFI_IFR_ONE_OF_OP: return CONTROL_TYPE_POPUP_SEL;
    case EFI_IFR_CHECKBOX_OP: return GetCheckboxControlType(Op);
    case EFI_IFR_NUMERIC_OP: return CONTROL_TYPE_NUMERIC;
    case EFI_IFR_PASSWORD_OP: return CONTROL_TYPE_PASSWORD;
    case EFI_IFR_ACTION_OP: return CONTROL_TYPE_ACTION;
    case EFI_IFR_RESET_BUTTON_OP: return CONTROL_TYPE_RESET;
    case EFI_IFR_REF_OP: return CONTROL_TYPE_SUBMENU;
    case EFI_IFR_NO_SUBMIT_IF_OP: return CONTROL_TYPE_NO_SUBMIT;
    case EFI_IFR_INCONSISTENT_IF_OP: return CONTROL_TYPE_INCONSISTENT;
    case EFI_IFR_RULE_OP: return CONTROL_TYPE_RULE;
    case EFI_IFR_DATE_OP: return CONTROL_TYPE_DATE;
    case EFI_IFR_TIME_OP: return CONTROL_TYPE_TIME;
    case EFI_IFR_STRING_OP: return CONTROL_TYPE_STRING;
    case EFI_IFR_ORDERED_LIST_OP: return CONTROL_TYPE_ORDERED_LIST;
    default: return CONTROL_TYPE_NONE;
  }
}

bool IsCheckOp(IfrOp Op) { return Op.Code() == EFI_IFR_INCONSISTENT_IF_OP || Op.Code() == EFI_IFR_NO_SUBMIT_IF_OP; }

void ReadQuestionHeader(CONTROL_DESCRIPTOR& Question) {
  const auto Header = Question.QuestionIfr.As<EFI_IFR_QUESTION_HEADER>();
  Question.QuestionId = Header.QuestionId;
  if (Header.Flags & EFI_IFR_FLAG_READ_ONLY) Question.Flags |= CONTROL_FLAG_READ_ONLY;
  if (Header.Flags & EFI_IFR_FLAG_CALLBACK) Question.Flags |= CONTROL_FLAG_CALLBACK;
  if (Header.Flags & EFI_IFR_FLAG_RESET_REQUIRED) Question.Flags |= CONTROL_FLAG_RESET_REQUIRED;

  if (GetDateTimeStorage(Question) == EFI_QF_STORAGE_TIME) Question.RefreshTicks = REFRESH_TICKS_PER_SECOND;
  if (Question.ControlType == CONTROL_TYPE_ACTION && GetSuppressIfQuestionValue(Question) == ACTION_ITEM_REFRESH) {
    Question.RefreshTicks = 1;
  }
}

void ParseQuestionScope(CONTROL_DESCRIPTOR& Question, const PAGE_DESCRIPTOR& Page) {
  for (const IfrOp Op : Question.QuestionIfr.Scope()) {
    switch (Op.Code()) {
      case EFI_IFR_LOCKED_OP: Question.Flags |= CONTROL_FLAG_READ_ONLY; break;
      case EFI_IFR_REFRESH_ID_OP: Question.Flags |= CONTROL_FLAG_REFRESH_EVENT; break;
      case EFI_IFR_REFRESH_OP:
        Question.RefreshTicks = std::min<UINTN>(REFRESH_TICKS_PER_SECOND * Op.As<UINT8>(), MaxRefreshTicks);
        break;
      case EFI_IFR_MAP_OP:
      case EFI_IFR_READ_OP:
      case EFI_IFR_WRITE_OP:
        if (Page.Has(PAGE_FLAG_STANDARD_FORM_MAP)) Question.Flags |= CONTROL_FLAG_QUESTION_EXPRESSIONS;
        break;
      default: break;
    }
  }
}

class FormParser {
 public:
  FormParser(const FORM_CONTEXT& FormContext, PAGE_DESCRIPTOR& Target) : Context(FormContext), Page(Target) {}

  EFI_STATUS Parse(IfrOp Form) {
    const IfrOp End = Form.NextSibling();
    for (IfrOp Op = Form.Next(); Op != End;) {
      const CONTROL_TYPE Type = ControlTypeOf(Op);
      RETURN_IF_ERROR(Type == CONTROL_TYPE_NONE ? ParseOther(Op) : AddControl(Op, Type));
      // What a subtitle's scope holds are further controls.
      Op = Type == CONTROL_TYPE_NONE || Type == CONTROL_TYPE_SUBTITLE ? Op.Next() : Op.NextSibling();
    }
    return EFI_SUCCESS;
  }

 private:
  EFI_STATUS ParseOther(IfrOp Op) {
    if (Op.Code() == EFI_IFR_LOCKED_OP) Locked = true;
    if (Op.Code() == EFI_IFR_MODAL_TAG_OP) Page.Flags |= PAGE_FLAG_MODAL;
    return IsVarStoreOp(Op.Code()) ? Context.Stores.ParseVarStore(Op) : EFI_SUCCESS;
  }

  EFI_STATUS AddControl(IfrOp Op, CONTROL_TYPE Type) {
    CONTROL_DESCRIPTOR Control{.HiiHandle = Page.HiiHandle,
                               .ControlType = Type,
                               .Flags = CONTROL_FLAG_VALID,
                               .Package = Context.FormSet.Package};
    if (Locked) Control.Flags |= CONTROL_FLAG_READ_ONLY;
    if (Control.IsCheck()) {
      Control.ConditionIfr = Op;
      return AddControlRecord(Page, std::move(Control));
    }

    Control.QuestionIfr = Op;
    if (Type == CONTROL_TYPE_RULE) {
      Control.QuestionId = Op.As<UINT8>();
      Control.ConditionIfr = Op.Next();
      return AddControlRecord(Page, std::move(Control));
    }

    const auto Statement = Op.As<EFI_IFR_STATEMENT_HEADER>();
    Control.Prompt = Statement.Prompt;
    Control.Help = Type == CONTROL_TYPE_SUBTITLE ? 0 : Statement.Help;
    Control.ConditionIfr = Control.Package->OutermostCondition(Op);
    if (Type == CONTROL_TYPE_RESET) Control.QuestionId = Op.As<EFI_IFR_RESET_BUTTON>().DefaultId;
    return IsQuestionOp(Op.Code()) ? AddQuestion(std::move(Control)) : AddControlRecord(Page, std::move(Control));
  }

  EFI_STATUS AddQuestion(CONTROL_DESCRIPTOR Question) {
    const IfrOp Op = Question.QuestionIfr;
    ReadQuestionHeader(Question);
    ParseQuestionScope(Question, Page);
    NoteDeclaredDefaults(Question);
    if (Question.IsPageLink()) {
      Question.DestPage = Context.Forms.FormIdToPageNumber(Op.As<EFI_IFR_REF>().FormId);
      Question.RefQuestionId = Op.As<EFI_IFR_REF>().QuestionId;
    }
    RETURN_IF_ERROR(Context.Stores.PlaceQuestion(Question));
    RETURN_IF_ERROR(AddControlRecord(Page, std::move(Question)));

    for (const IfrOp Inner : Op.Scope()) {
      if (IsCheckOp(Inner)) RETURN_IF_ERROR(AddControl(Inner, ControlTypeOf(Inner)));
    }
    return EFI_SUCCESS;
  }

  const FORM_CONTEXT& Context;
  PAGE_DESCRIPTOR& Page;
  bool Locked = false;
};

}  // namespace

EFI_STATUS ParseFormBody(const FORM_CONTEXT& Context, IfrOp Form, PAGE_DESCRIPTOR& Page) {
  const EFI_STATUS Status = FormParser{Context, Page}.Parse(Form);
  if (Page.Controls.Size() >= PAGE_CONTROL_LIMIT) ShowUnrecoverableError(u"Reached ORV Maximum supported Controls");
  return Status;
}

CONTROL_TYPE GetCheckboxControlType(IfrOp Checkbox) {
  for (const IfrOp Op : Checkbox.Scope()) {
    if (Op.Code() == EFI_IFR_GUID_OP && Op.As<EFI_GUID>() == GuidCheckboxMarker) return CONTROL_TYPE_GUID_CHECKBOX;
  }
  return CONTROL_TYPE_CHECKBOX;
}

EFI_STATUS AddControlRecord(PAGE_DESCRIPTOR& Page, CONTROL_DESCRIPTOR Control) {
  // A position has 16 bits, so controls beyond the limit could not be told apart.
  if (Page.Controls.Size() >= PAGE_CONTROL_LIMIT) return EFI_SUCCESS;
  Control.PageIndex = Page.PageNumber;
  Control.QuestionKey = Page.Controls.Size();
  const CONTROL_DESCRIPTOR* Stored = Page.Controls.Append(std::move(Control));
  if (!Stored) return EFI_OUT_OF_RESOURCES;
  return Stored->Has(CONTROL_FLAG_REFRESH_EVENT) ? CreateRefreshEvent(*Stored) : EFI_SUCCESS;
}
