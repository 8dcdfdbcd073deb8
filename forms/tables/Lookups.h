// Finds pages, questions and variables by the keys that forms use for them. Only live pages are found.
#pragma once

#include <optional>

#include "forms/tables/Tables.h"
#include "platform/base/Text.h"

template <class Predicate>
PAGE_DESCRIPTOR* FindLivePage(Predicate IsWanted) {
  for (PAGE_DESCRIPTOR& Page : gPageList) {
    if (Page.IsLive() && IsWanted(Page)) return &Page;
  }
  return nullptr;
}

PAGE_DESCRIPTOR* FindPageByFormSetGuidAndFormId(const EFI_GUID& FormSetGuid, EFI_FORM_ID FormId);
PAGE_DESCRIPTOR* FindPageOfFormSetGuid(const EFI_GUID& FormSetGuid);

// Whether the driver that published the page has the device path with this text.
bool PageHasDevicePath(const PAGE_DESCRIPTOR& Page, TextView Path);

// The first such question on the page, else the first on any page of the same package list; else null.
const CONTROL_DESCRIPTOR* FindQuestion(UINT16 PageIndex, EFI_QUESTION_ID QuestionId);

// Question id 0 finds the first control that is no question.
std::optional<UINTN> FindControlPosition(UINTN PageIndex, EFI_QUESTION_ID QuestionId);

// VarStoreInfo chooses among the variables of a name/value store.
std::optional<UINT32> FindControlVariableByVarStoreId(const CONTROL_DESCRIPTOR& Control, EFI_VARSTORE_ID VarStoreId,
                                                      UINT16 VarStoreInfo);

EFI_STATUS GetFormSetTitleAndHelp(EFI_HII_HANDLE Handle, EFI_STRING_ID* Title, EFI_STRING_ID* Help);
