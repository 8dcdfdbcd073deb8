// Deleting a boot or driver option from setup.
#include <algorithm>

#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/OptionKind.h"
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Variables.h"

namespace {

EFI_STATUS RemoveOption(const OPTION_KIND& Kind, UINT16 Number) {
  BOOT_OPTION_ENTRY* Option = Kind.Find(Number);
  const std::span<UINT16> Order = CachedOrder(Kind);
  if (!Option || Order.empty()) return EFI_NOT_FOUND;
  if (Option->IsLegacyGroup()) return EFI_UNSUPPORTED;
  if (!Kind.Deleted.Reserve(Kind.Deleted.Size() + 1)) return EFI_OUT_OF_RESOURCES;

  // A disabled option holds its place under the placeholder.
  const auto Place = std::ranges::find(Order, ContainsNumber(Order, Number) ? Number : Kind.Placeholder);
  if (Place != Order.end()) {
    std::shift_left(Place, Order.end(), 1);
    gVariableCache[Kind.OrderIndex].Size = Order.size_bytes() - sizeof(UINT16);
  }
  static_cast<void>(Kind.Deleted.Append(std::move(*Option)));
  Kind.Options.RemoveAt(Option - Kind.Options.Data());
  return EFI_SUCCESS;
}

EFI_STATUS StoreCount(VARIABLE_INDEX Index, UINT16 Count) {
  return SetCachedVariableData(Index, 0, sizeof Count, &Count);
}

EFI_STATUS ReportDeletion(const CHAR16* Text) {
  UINT8 Answer;
  return PostManagerInterface.DisplayMsgBox(u"SUCCESS", Text, MESSAGE_BOX_OK, &Answer);
}

}  // namespace

EFI_STATUS DeleteBootOption(UINT16 Number) {
  RETURN_IF_ERROR(RemoveOption(BOOT_OPTION_KIND, Number));
  RETURN_IF_ERROR(StoreCount(VARIABLE_INDEX_BOOT_OPTION_COUNT, gBootOptions.Size()));
  RETURN_IF_ERROR(StoreCount(VARIABLE_INDEX_BOOT_MENU_COUNT, GetBootEntryCount()));
  return ReportDeletion(u"Boot Option Deleted Successfully");
}

EFI_STATUS DeleteDriverOption(UINT16 Number) {
  RETURN_IF_ERROR(RemoveOption(DRIVER_OPTION_KIND, Number));
  RETURN_IF_ERROR(StoreCount(VARIABLE_INDEX_DRIVER_OPTION_COUNT, gDriverOptions.Size()));
  return ReportDeletion(u"Driver Deleted Successfully");
}

void RestoreDeletedOptions() {
  for (const OPTION_KIND* Kind : {&BOOT_OPTION_KIND, &DRIVER_OPTION_KIND}) {
    // Cannot fail: the list kept its memory when they left it.
    for (BOOT_OPTION_ENTRY& Option : Kind->Deleted) static_cast<void>(Kind->Options.Append(std::move(Option)));
    Kind->Deleted.Clear();
  }
}
