#include "engine/boot/menus/BootEntries.h"

#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/options/OptionKind.h"

namespace {

UINTN EntryCountOf(const BOOT_OPTION_ENTRY& Option) { return Option.IsLegacyGroup() ? Option.BbsDevices.Size() : 1; }

// The option at a place of the cached order. Placeholders stand for the options that the order lacks, in list order.
BOOT_OPTION_ENTRY* OptionAtPlace(std::span<const UINT16> Order, UINTN Place) {
  if (Order[Place] != gBootOrderPlaceholder) return FindBootOption(Order[Place]);
  UINTN Earlier = 0;
  for (const UINT16 Number : Order.first(Place)) Earlier += Number == gBootOrderPlaceholder;
  for (BOOT_OPTION_ENTRY& Option : gBootOptions) {
    if (!ContainsNumber(Order, Option.OptionNumber) && Earlier-- == 0) return &Option;
  }
  return nullptr;
}

}  // namespace

UINT16 GetBootEntryCount() {
  UINT16 Count = 0;
  for (const BOOT_OPTION_ENTRY& Option : gBootOptions) Count += EntryCountOf(Option);
  return Count;
}

BOOT_ENTRY FindBootEntry(UINTN EntryIndex, bool InBootOrder) {
  const std::span<const UINT16> Order = CachedOrder(BOOT_OPTION_KIND);
  for (UINTN Place = 0; Place < (InBootOrder ? Order.size() : gBootOptions.Size()); ++Place) {
    BOOT_OPTION_ENTRY* Option = InBootOrder ? OptionAtPlace(Order, Place) : &gBootOptions[Place];
    if (!Option) continue;
    if (EntryIndex < EntryCountOf(*Option)) return {Option, EntryIndex};
    EntryIndex -= EntryCountOf(*Option);
  }
  return {};
}

CHAR16* GetBootEntryName(UINTN EntryIndex, bool InBootOrder) {
  const auto [Option, DeviceIndex] = FindBootEntry(EntryIndex, InBootOrder);
  if (!Option) return nullptr;
  return Option->IsLegacyGroup() ? Option->BbsDevices[DeviceIndex].Name : Option->Description.Get();
}

bool IsBootOptionDisabled(const BOOT_OPTION_ENTRY& Option, bool ByOrder) {
  return ByOrder ? !ContainsNumber(CachedOrder(BOOT_OPTION_KIND), Option.OptionNumber) : !Option.IsActive();
}

bool IsBootEntryDisabled(UINTN EntryIndex, bool InBootOrder, bool ByOrder) {
  if (InBootOrder && CachedOrder(BOOT_OPTION_KIND).empty()) return true;
  const auto [Option, DeviceIndex] = FindBootEntry(EntryIndex, InBootOrder);
  if (!Option) return false;
  return Option->IsLegacyGroup() ? IsBbsDeviceDisabled(*Option, DeviceIndex, ByOrder)
                                 : IsBootOptionDisabled(*Option, ByOrder);
}

bool IsBootEntryHidden(UINTN EntryIndex) {
  const BOOT_OPTION_ENTRY* Option = FindBootEntry(EntryIndex).Option;
  return Option && Option->IsHidden();
}
