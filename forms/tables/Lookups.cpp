#include "forms/tables/Lookups.h"

#include <algorithm>

#include "engine/variables/VariableDescriptor.h"
#include "forms/browser/DriverCall.h"
#include "forms/tables/FormSets.h"
#include "platform/base/Protocol.h"

PAGE_DESCRIPTOR* FindPageByFormSetGuidAndFormId(const EFI_GUID& FormSetGuid, EFI_FORM_ID FormId) {
  return FindLivePage(
      [&](const PAGE_DESCRIPTOR& Page) { return Page.FormId == FormId && Page.PageId().FormSetGuid == FormSetGuid; });
}

PAGE_DESCRIPTOR* FindPageOfFormSetGuid(const EFI_GUID& FormSetGuid) {
  return FindLivePage([&](const PAGE_DESCRIPTOR& Page) { return Page.PageId().FormSetGuid == FormSetGuid; });
}

bool PageHasDevicePath(const PAGE_DESCRIPTOR& Page, TextView Path) {
  auto* Converter = Locate<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  EFI_DEVICE_PATH_PROTOCOL* DevicePath;
  if (Path.empty() || !Converter || EFI_ERROR(GetHiiHandleDevicePath(Page.HiiHandle, &DevicePath))) return false;
  return ViewOf(PoolString{Converter->ConvertDevicePathToText(DevicePath, false, false)}) == Path;
}

const CONTROL_DESCRIPTOR* FindQuestion(UINT16 PageIndex, EFI_QUESTION_ID QuestionId) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(PageIndex);
  const HII_FORMSET_ENTRY* FormSet = Page ? FindFormSet(Page->HiiHandle) : nullptr;
  if (!FormSet) return nullptr;

  const Vector<QUESTION_PLACE>& Places = FormSet->Questions;
  const auto FirstFrom = [&](UINT16 FirstPage) -> const QUESTION_PLACE* {
    const QUESTION_PLACE* Place =
        std::lower_bound(Places.begin(), Places.end(), QUESTION_PLACE{QuestionId, FirstPage, 0});
    return Place != Places.end() && Place->QuestionId == QuestionId ? Place : nullptr;
  };
  const QUESTION_PLACE* Place = FirstFrom(PageIndex);
  if (!Place || Place->PageIndex != PageIndex) Place = FirstFrom(0);
  return Place ? GetPageControl(Place->PageIndex, Place->Position) : nullptr;
}

std::optional<UINTN> FindControlPosition(UINTN PageIndex, EFI_QUESTION_ID QuestionId) {
  for (UINTN Position = 0; const CONTROL_DESCRIPTOR* Control = GetPageControl(PageIndex, Position); ++Position) {
    if ((IsQuestionOp(Control->QuestionIfr.Code()) ? Control->QuestionId : 0) == QuestionId) return Position;
  }
  return std::nullopt;
}

std::optional<UINT32> FindControlVariableByVarStoreId(const CONTROL_DESCRIPTOR& Control, EFI_VARSTORE_ID VarStoreId,
                                                      UINT16 VarStoreInfo) {
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) {
    const VARIABLE_DESCRIPTOR& Variable = gVariableList[Index];
    if (Variable.HiiHandle != Control.HiiHandle || Variable.VarStoreId != VarStoreId) continue;
    if (!(Variable.Flags & VARIABLE_FLAG_NAME_VALUE) || Variable.VarStoreInfo == VarStoreInfo) return Index;
  }
  return std::nullopt;
}

EFI_STATUS GetFormSetTitleAndHelp(EFI_HII_HANDLE Handle, EFI_STRING_ID* Title, EFI_STRING_ID* Help) {
  const HII_FORMSET_ENTRY* FormSet = FindFormSet(Handle);
  if (!FormSet || !FormSet->Package) return EFI_INVALID_PARAMETER;
  *Title = FormSet->Header().FormSetTitle;
  *Help = FormSet->Header().Help;
  return EFI_SUCCESS;
}
