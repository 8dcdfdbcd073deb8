#include "forms/values/ControlDefaults.h"

#include "engine/lib/HiiString.h"
#include "engine/variables/Variables.h"
#include "forms/expressions/Expression.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "platform/base/FirstFailure.h"

namespace {

// The store whose DEFAULT ops fill the manufacturing defaults.
constexpr EFI_DEFAULT_ID ManufacturingDefaultId = 0x20;

struct TYPED_VALUE {
  EFI_IFR_TYPE Type = EFI_IFR_TYPE_UNDEFINED;
  ByteView Bytes;
};

TYPED_VALUE OfType(EFI_IFR_TYPE Type, ByteView Bytes) {
  const UINTN Size = IfrTypeSize(Type);
  return {Type, Type != EFI_IFR_TYPE_BUFFER && Size < Bytes.size() ? Bytes.first(Size) : Bytes};
}

// Nothing when it takes an expression to compute the value.
std::optional<TYPED_VALUE> ConstantOf(IfrOp Default) {
  const EFI_IFR_TYPE Type = Default.As<EFI_IFR_DEFAULT>().Type;
  if (Type > EFI_IFR_TYPE_BUFFER && Default.OpensScope()) return std::nullopt;
  if (Type != EFI_IFR_TYPE_OTHER) return OfType(Type, Default.After<EFI_IFR_DEFAULT>());

  const IfrOp First = Default.FindInScope(EFI_IFR_VALUE_OP).Next();
  const std::optional<EFI_IFR_TYPE> Constant = IntegerConstantType(First.Code());
  if (!Constant || First.Next().Code() != EFI_IFR_END_OP) return std::nullopt;
  return OfType(*Constant, First.Body());
}

// The last that the question's IFR declares for that kind.
TYPED_VALUE FindDeclaredDefault(IfrOp Question, DEFAULT_KIND Kind) {
  const bool IsStandard = Kind == DEFAULT_KIND::Standard;
  static constexpr BOOLEAN Checked = true;
  TYPED_VALUE Found;
  const UINT8 CheckboxFlag = IsStandard ? EFI_IFR_CHECKBOX_DEFAULT : EFI_IFR_CHECKBOX_DEFAULT_MFG;
  if (Question.Code() == EFI_IFR_CHECKBOX_OP && (Question.As<EFI_IFR_CHECKBOX>().Flags & CheckboxFlag)) {
    Found = {EFI_IFR_TYPE_BOOLEAN, BytesOf(Checked)};
  }
  for (const IfrOp Op : Question.Scope()) {
    if (Op.Code() == EFI_IFR_ONE_OF_OPTION_OP && Question.Code() != EFI_IFR_ORDERED_LIST_OP) {
      const auto Option = Op.As<EFI_IFR_ONE_OF_OPTION>();
      const UINT8 OptionFlag = IsStandard ? EFI_IFR_OPTION_DEFAULT : EFI_IFR_OPTION_DEFAULT_MFG;
      if (Option.Flags & OptionFlag) Found = OfType(Option.Type, Op.After<EFI_IFR_ONE_OF_OPTION>());
    } else if (Op.Code() == EFI_IFR_DEFAULT_OP) {
      const EFI_DEFAULT_ID Wanted = IsStandard ? EFI_HII_DEFAULT_CLASS_STANDARD : ManufacturingDefaultId;
      if (Op.As<EFI_IFR_DEFAULT>().DefaultId == Wanted) Found = ConstantOf(Op).value_or(Found);
    }
  }
  return Found;
}

// Cut or padded to the question's width, so that a default never touches its neighbours.
ByteBuffer ToStoredForm(UINTN Width, ByteView Value) {
  ByteBuffer Stored;
  if (Stored.Resize(Width)) CopyBytes(Stored.Span(), Value);
  return Stored;
}

ByteView BytesOfText(TextView Text) { return BytesAt(Text.data(), Text.size() * sizeof(CHAR16)); }

ByteBuffer ToStoredForm(const CONTROL_DESCRIPTOR& Control, const TYPED_VALUE& Value) {
  if (Value.Type != EFI_IFR_TYPE_STRING) return ToStoredForm(GetQuestionWidth(Control), Value.Bytes);
  const PoolString Text = GetHiiString(Control.HiiHandle, ByteReader{Value.Bytes}.U16());
  return ToStoredForm(GetQuestionWidth(Control), BytesOfText(ViewOf(Text)));
}

// Store ids are told apart by their low byte.
bool IsOfStore(EFI_DEFAULT_ID EntryId, EFI_DEFAULT_ID Store) { return static_cast<UINT8>(EntryId) == Store; }

// The question's last entry for that store; empty when it has none.
ByteBuffer GetDefaultOfStore(const CONTROL_DESCRIPTOR& Control, EFI_DEFAULT_ID Store) {
  ByteBuffer Found;
  if (!Control.StaticDefaults.empty()) {
    ByteReader Entries{Control.StaticDefaults};
    for (Entries.Skip(2 * Control.DefaultSize); !Entries.Empty();) {
      const EFI_DEFAULT_ID EntryId = Entries.U16();
      const ByteView Value = Entries.Take(Control.DefaultSize);
      if (IsOfStore(EntryId, Store)) Found = ToStoredForm(GetQuestionWidth(Control), Value);
    }
    return Found;
  }
  for (const IfrOp Op : Control.QuestionIfr.Scope()) {
    if (Op.Code() != EFI_IFR_DEFAULT_OP || !IsOfStore(Op.As<EFI_IFR_DEFAULT>().DefaultId, Store)) continue;
    if (const std::optional<TYPED_VALUE> Value = ConstantOf(Op)) Found = ToStoredForm(Control, *Value);
  }
  return Found;
}

}  // namespace

void NoteDeclaredDefaults(CONTROL_DESCRIPTOR& Question) {
  const IfrOp Ifr = Question.QuestionIfr;
  const bool Declared = !FindDeclaredDefault(Ifr, DEFAULT_KIND::Standard).Bytes.empty() ||
                        !FindDeclaredDefault(Ifr, DEFAULT_KIND::Manufacturing).Bytes.empty();
  if (Declared) Question.DefaultSize = GetQuestionWidth(Question);
  for (const IfrOp Op : Ifr.Scope()) {
    if (Op.Code() == EFI_IFR_DEFAULT_OP && !ConstantOf(Op)) Question.Flags |= CONTROL_FLAG_DEFAULT_EXPRESSION;
  }
}

ByteBuffer GetControlDefault(const CONTROL_DESCRIPTOR& Control, DEFAULT_KIND Kind) {
  if (Control.DefaultSize == 0) return {};
  if (Control.StaticDefaults.empty()) return ToStoredForm(Control, FindDeclaredDefault(Control.QuestionIfr, Kind));
  const UINTN Start = Kind == DEFAULT_KIND::Manufacturing ? 0 : Control.DefaultSize;
  return ToStoredForm(Control.DefaultSize, Control.StaticDefaults.subspan(Start));
}

std::optional<EFI_HII_REF> GetDefaultLinkTarget(const CONTROL_DESCRIPTOR& Link) {
  const TYPED_VALUE Value = FindDeclaredDefault(Link.QuestionIfr, DEFAULT_KIND::Standard);
  if (Value.Type != EFI_IFR_TYPE_REF) return std::nullopt;
  return ByteReader{Value.Bytes}.Read<EFI_HII_REF>();
}

ByteBuffer EvaluateDefaultExpression(const CONTROL_DESCRIPTOR& Control) {
  for (const IfrOp Op : Control.QuestionIfr.Scope()) {
    if (Op.Code() != EFI_IFR_DEFAULT_OP || ConstantOf(Op)) continue;
    IFR_EXPRESSION_VALUE Value;
    if (EFI_ERROR(EvaluateExpression(Control, Op.FindInScope(EFI_IFR_VALUE_OP).Next(), Value))) return {};
    if (!Value.IsNumber() && !Value.Text) return {};
    return ToStoredForm(GetQuestionWidth(Control),
                        Value.Text ? BytesOfText(ViewOf(Value.Text)) : BytesOf(Value.Number));
  }
  return {};
}

EFI_STATUS ApplyDefaultStoreToPage(const CONTROL_DESCRIPTOR& Control, EFI_DEFAULT_ID DefaultId) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(Control.PageIndex);
  if (!Page || !Page->IsLive()) return EFI_UNSUPPORTED;

  FirstFailure Result;
  for (const CONTROL_DESCRIPTOR& Question : Page->Controls) {
    const bool Computed = Question.Has(CONTROL_FLAG_DEFAULT_EXPRESSION);
    const ByteBuffer Value = Computed ? EvaluateDefaultExpression(Question) : GetDefaultOfStore(Question, DefaultId);
    if (Value.Empty()) continue;
    Result.Note(WriteControlValue(Question, Value.Span()));
    if (Computed && DefaultId == EFI_HII_DEFAULT_CLASS_MANUFACTURING) {
      WriteVariableCacheEntry(gStdDefaultCache, Question.VariableIndex, Question.Offset, Value.Size(), Value.Data());
    }
  }
  return Result.Status();
}
