#include "forms/tables/PageHistory.h"

#include "forms/tables/Tables.h"

namespace {

// Page numbers serve, since a form keeps its number when its package is replaced.
Vector<UINT16> gHistory;

}  // namespace

EFI_STATUS RecordPageNavigation(UINT16 FromPage, UINT16 ToPage) {
  if (FromPage == ToPage) return EFI_SUCCESS;
  if (!GetPageByIndex(ToPage)) return EFI_ABORTED;
  if (const UINTN Step = gHistory.IndexOf(ToPage); Step != gHistory.NotFound) {
    gHistory.Truncate(Step + 1);
  } else if (!gHistory.Append(ToPage)) {
    gHistory.Clear();
    return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

std::optional<UINT16> FindParentPage(UINT16 PageIndex) {
  const UINTN Step = gHistory.IndexOf(PageIndex);
  if (Step == gHistory.NotFound || Step == 0 || !gPageList[gHistory[Step - 1]].IsLive()) return std::nullopt;
  return gHistory[Step - 1];
}

void DiscardPageHistory() { gHistory.Clear(); }
