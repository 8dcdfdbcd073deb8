#include "engine/boot/legacy/BbsPriorities.h"

#include <algorithm>

#include "engine/boot/legacy/LegacyOrder.h"
#include "engine/boot/options/OptionKind.h"
#include "platform/base/Nvram.h"

namespace {

bool IsNotFirstOrBarred(UINT16 Priority) { return Priority != 0 && Priority != BBS_DO_NOT_BOOT_FROM; }
bool IsUnranked(UINT16 Priority) { return Priority == BBS_UNPRIORITIZED_ENTRY; }

// Starts by taking every rank out of the table.
class Ranking {
 public:
  Ranking(const BBS_INFO& Info, bool (*Rule)(UINT16 Priority)) : Bbs(Info), MayRank(Rule) {
    for (BBS_TABLE& Entry : Bbs.Table) {
      if (Entry.BootPriority < BBS_DO_NOT_BOOT_FROM) Entry.BootPriority = BBS_UNPRIORITIZED_ENTRY;
    }
  }

  void Rank(BBS_TABLE& Entry) { Entry.BootPriority = Next++; }

  void RankGroup(const BOOT_OPTION_ENTRY& Option) {
    const LEGACY_GROUP Group = LegacyGroupOf(Option, Stored.Span());
    if (!Group) return;
    for (const BBS_DEVICE_ENTRY& Device : Option.BbsDevices) {
      BBS_TABLE* Entry = Bbs.Entry(Device.BbsIndex);
      if (Entry && !ContainsNumber(Group.Indexes, Device.BbsIndex)) Entry->BootPriority = BBS_DO_NOT_BOOT_FROM;
    }
    for (const UINT16 Index : Group.Indexes) {
      BBS_TABLE* Entry = Bbs.Entry(Index);
      if (Entry && !IsDisabledIndex(Index) && MayRank(Entry->BootPriority)) Rank(*Entry);
    }
  }

  void RankGroups(std::span<const UINT16> Order) {
    for (const UINT16 Number : Order) {
      if (const BOOT_OPTION_ENTRY* Option = FindBootOption(Number)) RankGroup(*Option);
    }
  }

 private:
  const BBS_INFO& Bbs;
  bool (*const MayRank)(UINT16 Priority);
  ByteBuffer Stored = ReadLegacyDevOrder();
  UINT16 Next = 0;
};

}  // namespace

void SetBbsPrioritiesForBoot(const BOOT_OPTION_ENTRY& Option, std::span<const UINT16> RemainingOrder) {
  const BBS_INFO Bbs = ReadBbsInfo();
  if (!Bbs) return;
  Ranking{Bbs, IsNotFirstOrBarred}.RankGroups(RemainingOrder.empty() ? std::span{&Option.OptionNumber, 1}
                                                                     : RemainingOrder);
}

EFI_STATUS PrioritizeBbsDevice(const BOOT_OPTION_ENTRY& Option, UINTN DeviceIndex) {
  const BBS_INFO Bbs = ReadBbsInfo();
  BBS_TABLE* Chosen = Bbs.Entry(Option.BbsDevices[DeviceIndex].BbsIndex);
  if (!Chosen) return EFI_NOT_FOUND;
  Ranking Ranks{Bbs, IsUnranked};
  Ranks.Rank(*Chosen);
  Ranks.RankGroups(AsNumbers(ReadNvramVariable(BOOT_OPTION_KIND.OrderName, EFI_GLOBAL_VARIABLE).Span()));
  return EFI_SUCCESS;
}
