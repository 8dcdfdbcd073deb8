// The Internal Forms Representation (IFR): the ops that a form package is made of.
#pragma once

#include "platform/uefi/HiiPackage.h"

constexpr EFI_GUID EFI_HII_PLATFORM_SETUP_FORMSET_GUID = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
constexpr EFI_GUID EFI_HII_DRIVER_HEALTH_FORMSET_GUID = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
constexpr EFI_GUID EFI_HII_USER_CREDENTIAL_FORMSET_GUID = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
constexpr EFI_GUID EFI_HII_STANDARD_FORM_GUID = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

enum EFI_IFR_OPCODE : UINT8 {
  EFI_IFR_FORM_OP = 0x01,
  EFI_IFR_SUBTITLE_OP = 0x02,
  EFI_IFR_TEXT_OP = 0x03,
  EFI_IFR_ONE_OF_OP = 0x05,
  EFI_IFR_CHECKBOX_OP = 0x06,
  EFI_IFR_NUMERIC_OP = 0x07,
  EFI_IFR_PASSWORD_OP = 0x08,
  EFI_IFR_ONE_OF_OPTION_OP = 0x09,
  EFI_IFR_SUPPRESS_IF_OP = 0x0A,
  EFI_IFR_LOCKED_OP = 0x0B,
  EFI_IFR_ACTION_OP = 0x0C,
  EFI_IFR_RESET_BUTTON_OP = 0x0D,
  EFI_IFR_FORM_SET_OP = 0x0E,
  EFI_IFR_REF_OP = 0x0F,
  EFI_IFR_NO_SUBMIT_IF_OP = 0x10,
  EFI_IFR_INCONSISTENT_IF_OP = 0x11,
  EFI_IFR_EQ_ID_VAL_OP = 0x12,
  EFI_IFR_EQ_ID_ID_OP = 0x13,
  EFI_IFR_EQ_ID_VAL_LIST_OP = 0x14,
  EFI_IFR_AND_OP = 0x15,
  EFI_IFR_OR_OP = 0x16,
  EFI_IFR_NOT_OP = 0x17,
  EFI_IFR_RULE_OP = 0x18,
  EFI_IFR_GRAY_OUT_IF_OP = 0x19,
  EFI_IFR_DATE_OP = 0x1A,
  EFI_IFR_TIME_OP = 0x1B,
  EFI_IFR_STRING_OP = 0x1C,
  EFI_IFR_REFRESH_OP = 0x1D,
  EFI_IFR_DISABLE_IF_OP = 0x1E,
  EFI_IFR_TO_LOWER_OP = 0x20,
  EFI_IFR_TO_UPPER_OP = 0x21,
  EFI_IFR_MAP_OP = 0x22,
  EFI_IFR_ORDERED_LIST_OP = 0x23,
  EFI_IFR_VARSTORE_OP = 0x24,
  EFI_IFR_VARSTORE_NAME_VALUE_OP = 0x25,
  EFI_IFR_VARSTORE_EFI_OP = 0x26,
  EFI_IFR_VARSTORE_DEVICE_OP = 0x27,
  EFI_IFR_VERSION_OP = 0x28,
  EFI_IFR_END_OP = 0x29,
  EFI_IFR_MATCH_OP = 0x2A,
  EFI_IFR_GET_OP = 0x2B,
  EFI_IFR_SET_OP = 0x2C,
  EFI_IFR_READ_OP = 0x2D,
  EFI_IFR_WRITE_OP = 0x2E,
  EFI_IFR_EQUAL_OP = 0x2F,
  EFI_IFR_NOT_EQUAL_OP = 0x30,
  EFI_IFR_GREATER_THAN_OP = 0x31,
  EFI_IFR_GREATER_EQUAL_OP = 0x32,
  EFI_IFR_LESS_THAN_OP = 0x33,
  EFI_IFR_LESS_EQUAL_OP = 0x34,
  EFI_IFR_BITWISE_AND_OP = 0x35,
  EFI_IFR_BITWISE_OR_OP = 0x36,
  EFI_IFR_BITWISE_NOT_OP = 0x37,
  EFI_IFR_SHIFT_LEFT_OP = 0x38,
  EFI_IFR_SHIFT_RIGHT_OP = 0x39,
  EFI_IFR_ADD_OP = 0x3A,
  EFI_IFR_SUBTRACT_OP = 0x3B,
  EFI_IFR_MULTIPLY_OP = 0x3C,
  EFI_IFR_DIVIDE_OP = 0x3D,
  EFI_IFR_MODULO_OP = 0x3E,
  EFI_IFR_RULE_REF_OP = 0x3F,
  EFI_IFR_QUESTION_REF1_OP = 0x40,
  EFI_IFR_QUESTION_REF2_OP = 0x41,
  EFI_IFR_UINT8_OP = 0x42,
  EFI_IFR_UINT16_OP = 0x43,
  EFI_IFR_UINT32_OP = 0x44,
  EFI_IFR_UINT64_OP = 0x45,
  EFI_IFR_TRUE_OP = 0x46,
  EFI_IFR_FALSE_OP = 0x47,
  EFI_IFR_TO_UINT_OP = 0x48,
  EFI_IFR_TO_STRING_OP = 0x49,
  EFI_IFR_TO_BOOLEAN_OP = 0x4A,
  EFI_IFR_MID_OP = 0x4B,
  EFI_IFR_FIND_OP = 0x4C,
  EFI_IFR_TOKEN_OP = 0x4D,
  EFI_IFR_STRING_REF1_OP = 0x4E,
  EFI_IFR_STRING_REF2_OP = 0x4F,
  EFI_IFR_CONDITIONAL_OP = 0x50,
  EFI_IFR_QUESTION_REF3_OP = 0x51,
  EFI_IFR_ZERO_OP = 0x52,
  EFI_IFR_ONE_OP = 0x53,
  EFI_IFR_ONES_OP = 0x54,
  EFI_IFR_UNDEFINED_OP = 0x55,
  EFI_IFR_LENGTH_OP = 0x56,
  EFI_IFR_DUP_OP = 0x57,
  EFI_IFR_THIS_OP = 0x58,
  EFI_IFR_SPAN_OP = 0x59,
  EFI_IFR_VALUE_OP = 0x5A,
  EFI_IFR_DEFAULT_OP = 0x5B,
  EFI_IFR_DEFAULTSTORE_OP = 0x5C,
  EFI_IFR_FORM_MAP_OP = 0x5D,
  EFI_IFR_CATENATE_OP = 0x5E,
  EFI_IFR_GUID_OP = 0x5F,
  EFI_IFR_SECURITY_OP = 0x60,
  EFI_IFR_MODAL_TAG_OP = 0x61,
  EFI_IFR_REFRESH_ID_OP = 0x62,
  EFI_IFR_MATCH2_OP = 0x64,
};

enum EFI_IFR_TYPE : UINT8 {
  EFI_IFR_TYPE_NUM_SIZE_8,
  EFI_IFR_TYPE_NUM_SIZE_16,
  EFI_IFR_TYPE_NUM_SIZE_32,
  EFI_IFR_TYPE_NUM_SIZE_64,
  EFI_IFR_TYPE_BOOLEAN,
  EFI_IFR_TYPE_TIME,
  EFI_IFR_TYPE_DATE,
  EFI_IFR_TYPE_STRING,
  EFI_IFR_TYPE_OTHER,
  EFI_IFR_TYPE_UNDEFINED,
  EFI_IFR_TYPE_ACTION,
  EFI_IFR_TYPE_BUFFER,
  EFI_IFR_TYPE_REF,
};

// EFI_IFR_QUESTION_HEADER::Flags
constexpr UINT8 EFI_IFR_FLAG_READ_ONLY = 0x01;
constexpr UINT8 EFI_IFR_FLAG_CALLBACK = 0x04;
constexpr UINT8 EFI_IFR_FLAG_RESET_REQUIRED = 0x10;

// The flags of a one-of or numeric: the size is an EFI_IFR_TYPE_NUM_SIZE_*.
constexpr UINT8 EFI_IFR_NUMERIC_SIZE = 0x03;
constexpr UINT8 EFI_IFR_DISPLAY = 0x30;
constexpr UINT8 EFI_IFR_DISPLAY_INT_DEC = 0x00;
constexpr UINT8 EFI_IFR_DISPLAY_UINT_DEC = 0x10;
constexpr UINT8 EFI_IFR_DISPLAY_UINT_HEX = 0x20;

constexpr UINT8 EFI_IFR_CHECKBOX_DEFAULT = 0x01;
constexpr UINT8 EFI_IFR_CHECKBOX_DEFAULT_MFG = 0x02;
constexpr UINT8 EFI_IFR_OPTION_DEFAULT = 0x10;
constexpr UINT8 EFI_IFR_OPTION_DEFAULT_MFG = 0x20;

// Where a date or time question keeps its value.
constexpr UINT8 EFI_QF_STORAGE = 0x30;
constexpr UINT8 EFI_QF_STORAGE_NORMAL = 0x00;
constexpr UINT8 EFI_QF_STORAGE_TIME = 0x10;
constexpr UINT8 EFI_QF_STORAGE_WAKEUP = 0x20;

constexpr EFI_DEFAULT_ID EFI_HII_DEFAULT_CLASS_STANDARD = 0;
constexpr EFI_DEFAULT_ID EFI_HII_DEFAULT_CLASS_MANUFACTURING = 1;

// The formats of TO_STRING, FIND and SPAN.
constexpr UINT8 EFI_IFR_STRING_UNSIGNED_DEC = 0;
constexpr UINT8 EFI_IFR_STRING_SIGNED_DEC = 1;
constexpr UINT8 EFI_IFR_STRING_LOWERCASE_HEX = 2;
constexpr UINT8 EFI_IFR_STRING_UPPERCASE_HEX = 3;
constexpr UINT8 EFI_IFR_FF_CASE_SENSITIVE = 0;
constexpr UINT8 EFI_IFR_FF_CASE_INSENSITIVE = 1;
constexpr UINT8 EFI_IFR_FLAGS_FIRST_MATCHING = 0;
constexpr UINT8 EFI_IFR_FLAGS_FIRST_NON_MATCHING = 1;

// The GUID ops that give a form set its class and subclass.
constexpr UINT8 EFI_IFR_EXTEND_OP_CLASS = 3;
constexpr UINT8 EFI_IFR_EXTEND_OP_SUBCLASS = 4;

constexpr UINTN EFI_IFR_MAX_LENGTH = 0x7F;

#pragma pack(push, 1)

struct EFI_HII_DATE {
  UINT16 Year;
  UINT8 Month;
  UINT8 Day;
};

struct EFI_HII_TIME {
  UINT8 Hour;
  UINT8 Minute;
  UINT8 Second;
};

struct EFI_HII_REF {
  EFI_QUESTION_ID QuestionId;
  EFI_FORM_ID FormId;
  EFI_GUID FormSetGuid;
  EFI_STRING_ID DevicePath;
};

union EFI_IFR_TYPE_VALUE {
  EFI_HII_REF ref;  // the largest comes first, so that {} zeroes the whole value
  UINT8 u8;
  UINT16 u16;
  UINT32 u32;
  UINT64 u64;
  BOOLEAN b;
  EFI_HII_TIME time;
  EFI_HII_DATE date;
  EFI_STRING_ID string;
};
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22);

struct EFI_IFR_OP_HEADER {
  EFI_IFR_OPCODE OpCode;
  UINT8 Length : 7;  // this header included
  UINT8 Scope : 1;   // the ops up to the matching END belong to this one
};

// The records below are what follows an op's header.

// Class GUIDs follow: Flags & 3 of them.
struct EFI_IFR_FORM_SET {
  EFI_GUID Guid;
  EFI_STRING_ID FormSetTitle;
  EFI_STRING_ID Help;
  UINT8 Flags;
};

// The ASCII name follows.
struct EFI_IFR_VARSTORE {
  EFI_GUID Guid;
  EFI_VARSTORE_ID VarStoreId;
  UINT16 Size;
};

struct EFI_IFR_VARSTORE_NAME_VALUE {
  EFI_VARSTORE_ID VarStoreId;
  EFI_GUID Guid;
};

// The ASCII name follows.
struct EFI_IFR_VARSTORE_EFI {
  EFI_VARSTORE_ID VarStoreId;
  EFI_GUID Guid;
  UINT32 Attributes;
  UINT16 Size;
};

struct EFI_IFR_DEFAULTSTORE {
  EFI_STRING_ID DefaultName;
  EFI_DEFAULT_ID DefaultId;
};

struct EFI_IFR_GUID_CLASS {
  EFI_GUID Guid;
  UINT8 ExtendOpCode;
  UINT16 Class;
};

struct EFI_IFR_FORM {
  EFI_FORM_ID FormId;
  EFI_STRING_ID FormTitle;
};

// A FORM_MAP is a form id and one or more of these.
struct EFI_IFR_FORM_MAP_METHOD {
  EFI_STRING_ID MethodTitle;
  EFI_GUID MethodIdentifier;
};

struct EFI_IFR_STATEMENT_HEADER {
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
};

struct EFI_IFR_QUESTION_HEADER {
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
  EFI_QUESTION_ID QuestionId;
  EFI_VARSTORE_ID VarStoreId;
  UINT16 VarStoreInfo;  // an offset; in a name/value store the string id of the name
  UINT8 Flags;
};
static_assert(sizeof(EFI_IFR_QUESTION_HEADER) == 11);

struct EFI_IFR_SUBTITLE {
  EFI_IFR_STATEMENT_HEADER Statement;
  UINT8 Flags;
};

struct EFI_IFR_TEXT {
  EFI_IFR_STATEMENT_HEADER Statement;
  EFI_STRING_ID TextTwo;
};

struct EFI_IFR_RESET_BUTTON {
  EFI_IFR_STATEMENT_HEADER Statement;
  EFI_DEFAULT_ID DefaultId;
};

// Also a ONE_OF. The minimum, maximum and step follow, each of the question's size.
struct EFI_IFR_NUMERIC {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
};

struct EFI_IFR_CHECKBOX {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
};

// Also a TIME.
struct EFI_IFR_DATE {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
};

struct EFI_IFR_PASSWORD {
  EFI_IFR_QUESTION_HEADER Question;
  UINT16 MinSize;
  UINT16 MaxSize;
};

struct EFI_IFR_STRING {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 MinSize;
  UINT8 MaxSize;
  UINT8 Flags;
};

struct EFI_IFR_ORDERED_LIST {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 MaxContainers;
  UINT8 Flags;
};

// The short form ends before QuestionConfig.
struct EFI_IFR_ACTION {
  EFI_IFR_QUESTION_HEADER Question;
  EFI_STRING_ID QuestionConfig;
};

// A REF may end after any field; one that ends after the header takes its target from its value.
struct EFI_IFR_REF {
  EFI_IFR_QUESTION_HEADER Question;
  EFI_FORM_ID FormId;
  EFI_QUESTION_ID QuestionId;
  EFI_GUID FormSetId;
  EFI_STRING_ID DevicePath;
};

// The value follows.
struct EFI_IFR_ONE_OF_OPTION {
  EFI_STRING_ID Option;
  UINT8 Flags;
  EFI_IFR_TYPE Type;
};

// The value follows, unless a VALUE op in the scope computes it.
struct EFI_IFR_DEFAULT {
  EFI_DEFAULT_ID DefaultId;
  EFI_IFR_TYPE Type;
};

struct EFI_IFR_EQ_ID_VAL {
  EFI_QUESTION_ID QuestionId;
  UINT16 Value;
};

struct EFI_IFR_EQ_ID_ID {
  EFI_QUESTION_ID QuestionId1;
  EFI_QUESTION_ID QuestionId2;
};

// The 16-bit values follow.
struct EFI_IFR_EQ_ID_VAL_LIST {
  EFI_QUESTION_ID QuestionId;
  UINT16 ListLength;
};

// May end before either field.
struct EFI_IFR_QUESTION_REF3 {
  EFI_STRING_ID DevicePath;
  EFI_GUID Guid;
};

// Also a SET.
struct EFI_IFR_GET {
  EFI_VARSTORE_ID VarStoreId;
  UINT16 VarStoreInfo;
  EFI_IFR_TYPE VarStoreType;
};

#pragma pack(pop)
