#include "forms/ifr/IfrOp.h"

IfrOp::IfrOp(ByteView Bytes) {
  const UINTN Claimed = ByteReader{Bytes}.Read<EFI_IFR_OP_HEADER>().Length;
  if (Claimed >= sizeof(EFI_IFR_OP_HEADER) && Claimed <= Bytes.size()) Rest = Bytes;
}

IfrOp IfrOp::NextSibling() const {
  if (!OpensScope()) return Next();
  IfrRange::Iterator Position{Next()};
  while (Position != nullptr) ++Position;
  return (*Position).Next();
}

IfrRange IfrOp::Scope() const { return IfrRange{OpensScope() ? Next() : IfrOp{}}; }

IfrOp IfrOp::FindInScope(EFI_IFR_OPCODE Wanted) const {
  for (const IfrOp Op : Scope()) {
    if (Op.Code() == Wanted) return Op;
  }
  return {};
}

bool IsQuestionOp(EFI_IFR_OPCODE Code) {
  switch (Code) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_CHECKBOX_OP:
    case EFI_IFR_NUMERIC_OP:
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_ACTION_OP:
    case EFI_IFR_REF_OP:
    case EFI_IFR_DATE_OP:
    case EFI_IFR_TIME_OP:
    case EFI_IFR_STRING_OP:
    case EFI_IFR_ORDERED_LIST_OP: return true;
    default: return false;
  }
}

bool IsConditionOp(EFI_IFR_OPCODE Code) {
  return Code == EFI_IFR_SUPPRESS_IF_OP || Code == EFI_IFR_GRAY_OUT_IF_OP || Code == EFI_IFR_DISABLE_IF_OP ||
         Code == EFI_IFR_INCONSISTENT_IF_OP || Code == EFI_IFR_NO_SUBMIT_IF_OP;
}

bool IsExpressionOp(EFI_IFR_OPCODE Code) {
  switch (Code) {
    case EFI_IFR_TO_LOWER_OP:
    case EFI_IFR_TO_UPPER_OP:
    case EFI_IFR_MAP_OP:
    case EFI_IFR_VERSION_OP:
    case EFI_IFR_MATCH_OP:
    case EFI_IFR_GET_OP:
    case EFI_IFR_SET_OP:
    case EFI_IFR_CATENATE_OP:
    case EFI_IFR_SECURITY_OP:
    case EFI_IFR_MATCH2_OP: return true;
    default:
      return (Code >= EFI_IFR_EQ_ID_VAL_OP && Code <= EFI_IFR_NOT_OP) ||
             (Code >= EFI_IFR_EQUAL_OP && Code <= EFI_IFR_SPAN_OP);
  }
}

bool IsFormOp(EFI_IFR_OPCODE Code) { return Code == EFI_IFR_FORM_OP || Code == EFI_IFR_FORM_MAP_OP; }

bool IsVarStoreOp(EFI_IFR_OPCODE Code) {
  return Code == EFI_IFR_VARSTORE_OP || Code == EFI_IFR_VARSTORE_NAME_VALUE_OP || Code == EFI_IFR_VARSTORE_EFI_OP;
}

UINTN IfrTypeSize(EFI_IFR_TYPE Type) {
  switch (Type) {
    case EFI_IFR_TYPE_NUM_SIZE_8:
    case EFI_IFR_TYPE_NUM_SIZE_16:
    case EFI_IFR_TYPE_NUM_SIZE_32:
    case EFI_IFR_TYPE_NUM_SIZE_64: return UINTN{1} << Type;
    case EFI_IFR_TYPE_BOOLEAN: return sizeof(BOOLEAN);
    case EFI_IFR_TYPE_TIME: return sizeof(EFI_HII_TIME);
    case EFI_IFR_TYPE_DATE: return sizeof(EFI_HII_DATE);
    case EFI_IFR_TYPE_STRING: return sizeof(EFI_STRING_ID);
    case EFI_IFR_TYPE_REF: return sizeof(EFI_HII_REF);
    default: return 0;
  }
}

std::optional<EFI_IFR_TYPE> IntegerConstantType(EFI_IFR_OPCODE Code) {
  if (Code < EFI_IFR_UINT8_OP || Code > EFI_IFR_UINT64_OP) return std::nullopt;
  return static_cast<EFI_IFR_TYPE>(Code - EFI_IFR_UINT8_OP);
}

UINT64 NumberFromBytes(ByteView Bytes, EFI_IFR_TYPE Type) {
  UINT64 Number = 0;
  CopyBytes(WritableBytesOf(Number).first(Type <= EFI_IFR_TYPE_NUM_SIZE_64 ? IfrTypeSize(Type) : 1), Bytes);
  return Number;
}
