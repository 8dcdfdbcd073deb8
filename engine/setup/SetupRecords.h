// The page, control and special-item records as the setup data stores them.
#pragma once

#include "platform/uefi/HiiPackage.h"

// ControlCount UINT32 offsets into the control data follow.
struct STATIC_PAGE {
  UINT64 HiiHandle;
  UINT16 PageIdIndex;
  EFI_FORM_ID FormId;
  UINT16 Reserved1;
  EFI_STRING_ID Title;
  UINT16 PageNumber;
  UINT16 ParentPage;
  UINT32 Flags;
  UINT32 Reserved2;
  UINT32 ControlCount;
};
static_assert(sizeof(STATIC_PAGE) == 32);

// Its defaults follow.
struct STATIC_CONTROL {
  UINT64 HiiHandle;
  UINT32 VariableIndex;
  EFI_QUESTION_ID QuestionId;
  EFI_STRING_ID DevicePathToken;
  UINT8 DefaultCount;
  UINT8 Reserved1;
  EFI_QUESTION_ID RefQuestionId;
  UINT16 ControlType;
  UINT16 PageIndex;
  UINT16 DestPage;
  UINT16 Reserved2;
  UINT32 Flags;
  EFI_STRING_ID Help;
  UINT16 Reserved3;
  UINT16 ScopeOpBase;
  UINT16 Reserved4;
  UINT64 QuestionOffset;   // in the form package
  UINT64 ConditionOffset;  // from the question
  UINT16 Width;
  UINT16 DefaultSize;
  EFI_STRING_ID Prompt;
  UINT16 Reserved5;
};
static_assert(sizeof(STATIC_CONTROL) == 64);

// One for each page id after the first: the length of the form package that its pages were made from.
struct STATIC_PACKAGE_LENGTH {
  UINT32 Length;
  UINT32 Reserved;
};

constexpr UINTN STATIC_SPECIAL_GUID_SIZE = 128;
