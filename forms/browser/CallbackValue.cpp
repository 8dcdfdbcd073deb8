#include "forms/browser/CallbackValue.h"

#include "engine/lib/HiiString.h"
#include "engine/password/Password.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "platform/base/Scope.h"

namespace {

EFI_IFR_TYPE ValueTypeOf(IfrOp Question) {
  switch (Question.Code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP: return GetNumericType(Question);
    case EFI_IFR_CHECKBOX_OP: return EFI_IFR_TYPE_BOOLEAN;
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP: return EFI_IFR_TYPE_STRING;
    case EFI_IFR_ACTION_OP: return EFI_IFR_TYPE_OTHER;
    case EFI_IFR_REF_OP: return EFI_IFR_TYPE_REF;
    case EFI_IFR_DATE_OP: return EFI_IFR_TYPE_DATE;
    case EFI_IFR_TIME_OP: return EFI_IFR_TYPE_TIME;
    case EFI_IFR_ORDERED_LIST_OP: return EFI_IFR_TYPE_BUFFER;
    default: return EFI_IFR_TYPE_UNDEFINED;
  }
}

}  // namespace

CallbackValue::~CallbackValue() {
  if (Carrier != 0) SetHiiStringAllLanguages(Control.HiiHandle, Carrier, u"");
}

EFI_STATUS CallbackValue::Load(KeptValue TypedPassword) {
  ValueType = ValueTypeOf(Control.QuestionIfr);
  if (ValueType == EFI_IFR_TYPE_UNDEFINED) return EFI_UNSUPPORTED;
  if (ValueType == EFI_IFR_TYPE_OTHER) Fixed.string = Control.QuestionIfr.As<EFI_IFR_ACTION>().QuestionConfig;
  if (ValueType == EFI_IFR_TYPE_OTHER || ValueType == EFI_IFR_TYPE_REF) return EFI_SUCCESS;

  IsNewText = TypedPassword && Control.QuestionIfr.Code() == EFI_IFR_PASSWORD_OP;
  Value = KeptValue{GetQuestionWidth(Control)};
  if (!Value) return EFI_OUT_OF_RESOURCES;
  if (IsNewText) {
    Value.SetText(TypedPassword.Text());
  } else {
    RETURN_IF_ERROR(ReadControlValue(Control, Value.Bytes()));
  }

  if (ValueType != EFI_IFR_TYPE_STRING) {
    CopyBytes(WritableBytesOf(Fixed), Value.Bytes());
    return EFI_SUCCESS;
  }
  Fixed.string = AddStringForAllLanguages(Control.HiiHandle, Value.Text());
  if (Fixed.string == INVALID_STRING_ID) return EFI_OUT_OF_RESOURCES;
  Carrier = Fixed.string;
  return EFI_SUCCESS;
}

void CallbackValue::SetStringId(EFI_IFR_TYPE NewType, EFI_STRING_ID Id) {
  ValueType = NewType;
  Fixed.string = Id;
}

EFI_IFR_TYPE_VALUE* CallbackValue::Record() {
  const bool IsLongList = ValueType == EFI_IFR_TYPE_BUFFER && Value.Bytes().size() > sizeof(Fixed);
  return IsLongList ? reinterpret_cast<EFI_IFR_TYPE_VALUE*>(Value.Bytes().data()) : &Fixed;
}

EFI_STATUS CallbackValue::Store() {
  if (!Value) return EFI_SUCCESS;
  if (ValueType == EFI_IFR_TYPE_STRING) return StoreText();
  return WriteControlValue(Control, BytesAt(Record(), Value.Bytes().size()));
}

// Text that comes back unchanged keeps its stored bytes, so an encoded password is never encoded again. The same goes
// for an id that names no text.
EFI_STATUS CallbackValue::StoreText() {
  const PoolString Returned = GetHiiString(Control.HiiHandle, Fixed.string);
  const OnExit Wipe{[&] { WipeBytes(Returned.Get(), TextLength(Returned.Get()) * sizeof(CHAR16)); }};
  if (Returned && !SameText(Returned.Get(), Value.Text())) {
    Value.SetText(ViewOf(Returned));
    IsNewText = true;
  }
  if (!IsNewText || Control.ControlType != CONTROL_TYPE_PASSWORD || !IsPasswordEncoded(Control)) {
    return WriteControlValue(Control, Value.Bytes());
  }
  const SecretText Encoded = DuplicateEncodedPassword(Value.Text(), Value.Bytes().size());
  return Encoded ? WriteControlValue(Control, BytesAt(Encoded.Get(), Value.Bytes().size())) : EFI_OUT_OF_RESOURCES;
}
