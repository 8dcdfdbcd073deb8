#include "forms/tables/Tables.h"

#include <algorithm>

#include "engine/variables/VariableDescriptor.h"

StableList<PAGE_DESCRIPTOR> gPageList;
Vector<PAGE_ID_DESCRIPTOR> gPageIdList;
Vector<SPECIAL_GUID_DESCRIPTOR> gSpecialGuidList;

const PAGE_ID_DESCRIPTOR& PAGE_DESCRIPTOR::PageId() const {
  static constexpr PAGE_ID_DESCRIPTOR None{};
  return PageIdIndex < gPageIdList.Size() ? gPageIdList[PageIdIndex] : None;
}

PAGE_DESCRIPTOR* GetPageByIndex(UINTN Index) { return Index < gPageList.Size() ? &gPageList[Index] : nullptr; }

CONTROL_DESCRIPTOR* GetPageControl(UINTN PageIndex, UINTN Position) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(PageIndex);
  return Page && Page->IsLive() && Position < Page->Controls.Size() ? &Page->Controls[Position] : nullptr;
}

bool IsModalPage(UINTN PageIndex) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(PageIndex);
  return Page && Page->Has(PAGE_FLAG_MODAL);
}

bool IsLiveVariable(UINT32 Index) {
  // The positions that the setup data keeps for NVRAM variables.
  static constexpr std::pair<UINT32, UINT32> FixedRanges[] = {{1, 15}, {22, 25}, {47, 54}};
  const VARIABLE_DESCRIPTOR* Variable = GetVariableDescriptor(Index);
  return (Variable && (Variable->Flags & VARIABLE_FLAG_EFI_VARSTORE)) ||
         std::any_of(std::begin(FixedRanges), std::end(FixedRanges),
                     [Index](auto Range) { return Index >= Range.first && Index <= Range.second; });
}
