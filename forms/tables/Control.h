// The engine's record of one statement, question, rule or check of a form.
#pragma once

#include "forms/ifr/FormPackage.h"

enum CONTROL_TYPE : UINT16 {
  CONTROL_TYPE_NONE = 0,
  CONTROL_TYPE_SUBMENU = 1,
  CONTROL_TYPE_LABEL = 2,
  CONTROL_TYPE_TEXT = 3,
  CONTROL_TYPE_DATE = 4,
  CONTROL_TYPE_TIME = 5,
  CONTROL_TYPE_POPUP_SEL = 6,
  CONTROL_TYPE_SUBTITLE = 8,
  CONTROL_TYPE_INCONSISTENT = 9,
  CONTROL_TYPE_CHECKBOX = 0xA,
  CONTROL_TYPE_NUMERIC = 0xB,
  CONTROL_TYPE_PASSWORD = 0xD,
  CONTROL_TYPE_MENU = 0xE,
  CONTROL_TYPE_ORDERED_LIST = 0xF,
  CONTROL_TYPE_STRING = 0x13,
  CONTROL_TYPE_NO_SUBMIT = 0x16,
  CONTROL_TYPE_ACTION = 0x1B,
  CONTROL_TYPE_RESET = 0x1C,
  CONTROL_TYPE_RULE = 0x1D,
  CONTROL_TYPE_SUBMENU_LINK = 0x1E,
  CONTROL_TYPE_GUID_CHECKBOX = 0x1F,
};

enum CONTROL_FLAG : UINT32 {
  CONTROL_FLAG_VALID = 0x01,
  CONTROL_FLAG_RESET_REQUIRED = 0x08,
  CONTROL_FLAG_READ_ONLY = 0x10,
  CONTROL_FLAG_CALLBACK = 0x20,
  CONTROL_FLAG_DEFAULT_EXPRESSION = 0x40,
  CONTROL_FLAG_REFRESH_EVENT = 0x10000,
  CONTROL_FLAG_QUESTION_EXPRESSIONS = 0x20000,
};

// What a user who gave only the power-on password may do with a control of the setup data.
enum class CONTROL_ACCESS : UINT8 { ByConditions, Always, GrayedForUser, HiddenFromUser };

constexpr UINT16 NO_PAGE = 0xFFFF;
constexpr UINT8 REFRESH_TICKS_PER_SECOND = 5;

struct CONTROL_OPTION {
  EFI_STRING_ID Token;
  UINT64 Value;
};

struct OPTION_LIST : Shared<OPTION_LIST> {
  Vector<CONTROL_OPTION> Options;
};

// May be copied freely: a copy keeps its IFR alive, also when the driver replaces its forms. A record of the tables
// stays at its address until FreeHiiParseData, but is blanked or refilled when its form set changes.
struct CONTROL_DESCRIPTOR {
  bool Has(CONTROL_FLAG Flag) const { return Flags & Flag; }
  bool IsPageLink() const { return ControlType == CONTROL_TYPE_SUBMENU || ControlType == CONTROL_TYPE_SUBMENU_LINK; }
  bool IsCheck() const { return ControlType == CONTROL_TYPE_INCONSISTENT || ControlType == CONTROL_TYPE_NO_SUBMIT; }

  EFI_HII_HANDLE HiiHandle = nullptr;  // of its strings and its driver; null in a blanked record
  CONTROL_TYPE ControlType = CONTROL_TYPE_NONE;
  UINT32 Flags = 0;
  CONTROL_ACCESS Access = CONTROL_ACCESS::ByConditions;
  UINT8 RefreshTicks = 0;  // between two refreshes; 0 for none

  EFI_STRING_ID Prompt = 0;
  EFI_STRING_ID Help = 0;

  EFI_QUESTION_ID QuestionId = 0;  // of a rule: its rule id
  UINT16 PageIndex = 0;
  UINT16 QuestionKey = 0;  // the position on its page; with QuestionKey2 and the form id it names a favourite
  UINT16 QuestionKey2 = 0;

  UINT16 DestPage = NO_PAGE;
  EFI_QUESTION_ID RefQuestionId = 0;  // the question to focus on DestPage

  UINT32 VariableIndex = 0;
  UINT16 Offset = 0;        // of the value in that variable
  UINT16 DefaultSize = 0;   // 0 when the question declares no default; see forms/values/ControlDefaults.h
  ByteView StaticDefaults;  // of a control from the setup data: its two defaults, then those of each store

  Ref<const FormPackage> Package;
  IfrOp QuestionIfr;   // null for checks and for the links of the root page
  IfrOp ConditionIfr;  // the outermost enclosing condition; of a check its own op, of a rule its expression

  // Set in the copies that stand for the items of a list; see forms/conditions/SpecialControls.h.
  IfrOp ItemTest;
  UINT16 ItemIndex = 0;
  Ref<const OPTION_LIST> OwnOptions;
};
