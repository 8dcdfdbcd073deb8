#include <gmock/gmock.h>

#include "engine/boot/launch/Launch.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/boot/options/OrderQuestions.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/Save.h"
#include "forms/tables/Control.h"
#include "platform/base/Protocol.h"
#include "platform/services/BootVariables.h"
#include "platform/uefi/LegacyBios.h"
#include "tests/host/Registers.h"
#include "tests/support/BootOptions.h"

namespace {

using namespace Host;
using testing::ElementsAre;

constexpr UINT16 OFF = LEGACY_DEVICE_DISABLED, BARRED = BBS_DO_NOT_BOOT_FROM, UNRANKED = BBS_UNPRIORITIZED_ENTRY;

// Entries 0 to 2 are hard disks, 3 is an optical drive and 4 a network adapter.
BBS_TABLE gTable[5];
std::vector<Numbers> gBoots;  // the priorities at each legacy boot

EFI_LEGACY_BIOS_PROTOCOL gLegacyBios{
    .LegacyBoot =
        [](EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, UINT32, void*) EFIAPI {
          gBoots.emplace_back();
          for (const BBS_TABLE& Entry : gTable) gBoots.back().push_back(+Entry.BootPriority);
          return EFI_DEVICE_ERROR;
        },
    .GetBbsInfo =
        [](EFI_LEGACY_BIOS_PROTOCOL*, UINT16*, HDD_INFO**, UINT16* Count, BBS_TABLE** Table) EFIAPI {
          *Count = std::size(gTable);
          *Table = gTable;
          return EFI_SUCCESS;
        },
};

Bytes Group(UINT16 Type, const Numbers& Indexes) {
  return Join({BytesOfNumbers({Type, 0, UINT16(2 + 2 * Indexes.size())}), BytesOfNumbers(Indexes)});
}

Bytes StoredGroups() { return VariableBytes(u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID); }

// Boot0001 is the hard disks, Boot0002 a UEFI option, Boot0003 the optical drives, Boot0004 the network.
void SetUpMachine(const Bytes& Groups) {
  const Bytes Nodes[] = {{3, 2, 8, 0, 1, 0, 0, 0},
                         {3, 1, 8, 0, 1, 1, 0, 0},
                         {3, 5, 6, 0, 7, 0},
                         PciNode(9, 0),
                         {3, 11, 10, 0, 0x52, 0x54, 0, 0xAB, 0xCD, 0xEF}};
  for (UINTN Index = 0; Index < std::size(gTable); ++Index) {
    gTable[Index].DeviceType = Index < 3 ? BBS_HARDDISK : Index == 3 ? BBS_CDROM : BBS_EMBED_NETWORK;
    gTable[Index].Controller = AddDevice(MakePath({PciNode(Index, 0), Nodes[Index]}));
  }
  PublishProtocol(&gLegacyBios);
  for (const auto& [Number, Type] : {std::pair{1, BBS_HARDDISK}, {3, BBS_CDROM}, {4, BBS_EMBED_NETWORK}})
    PutBootOption(Number, {.Path = MakePath({PathNode(BBS_DEVICE_PATH, BBS_BBS_DP, BytesOfNumbers({Type, 0}))})});
  PutBootOption(2, {u"UEFI"});
  PutOrder({1, 2, 3, 4});
  PutVariable(u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID, Groups);
}

std::vector<std::u16string> EntryNames() {
  std::vector<std::u16string> Names;
  for (UINTN Index = 0; Index < GetBootEntryCount(); ++Index) Names.emplace_back(GetBootEntryName(Index));
  return Names;
}

TEST(LegacyGroups, FollowTheBootOrderAndNameTheirDevices) {
  SetUpMachine(Join({Group(BBS_EMBED_NETWORK, {4 | OFF}), Group(BBS_HARDDISK, {0, 1 | OFF, 77, 2})}));
  gTable[2].DescStringSegment = 0xE000;
  SetRegister(HardwareSpace::Memory, 0xE0000, 'X');
  PutVariable(u"DisabledDevs", BOOT_MANAGER_GUID,
              Join({PathOf(gTable[4].Controller), PathOf(gTable[1].Controller), Bytes{1, 1, 99, 0}}));
  Enumerate();

  EXPECT_EQ(StoredGroups(), Join({Group(BBS_HARDDISK, {0, 2, 1 | OFF}), Group(BBS_EMBED_NETWORK, {4})}));
  EXPECT_THAT(StoredOrder(), ElementsAre(1, 2, 4));
  EXPECT_EQ(VariableAs<UINT16>(u"LegacyDev", LEGACY_DEV_ORDER_GUID), 2);
  EXPECT_THAT(EntryNames(), ElementsAre(u"SCSI 1 LUN 0 HDD", u"X", u"Secondary Slave HDD",
                                        u"Mac: 525400ABCDEF Embedded Network", u"UEFI"));
  EXPECT_FALSE(IsBootEntryDisabled(1));
  EXPECT_TRUE(IsBootEntryDisabled(2));
}

TEST(LegacyGroups, ADamagedOrderChangesNothingAndListsNoDevice) {
  SetUpMachine({});
  for (const UINT16 Length : {0, 1, 3, 6, 0xFFFE}) {
    const Bytes Damaged = Join({Group(BBS_HARDDISK, {0, 1, 2}), BytesOfNumbers({BBS_CDROM, 0, Length, 3})});
    PutVariable(u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID, Damaged);
    Enumerate();
    EXPECT_THAT(EntryNames(), ElementsAre(u"UEFI"));
    EXPECT_FALSE(IsLegacyGroupBootable(*FindBootOption(1)));
    EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
    EXPECT_EQ(StoredGroups(), Damaged);
    EXPECT_THAT(StoredOrder(), ElementsAre(1, 2, 3, 4));
  }
}

TEST(LegacyGroups, EditsAreSavedSurviveAStartAndRankTheBoot) {
  SetUpMachine(Join({Group(BBS_HARDDISK, {0, 1, 2}), Group(BBS_CDROM, {3})}));
  Enumerate();
  SelectLegacyGroup(0);
  EXPECT_THAT(CachedNumbers(VARIABLE_INDEX_LEGACY_GROUP_SIZE), ElementsAre(3));
  CONTROL_DESCRIPTOR Second{.ControlType = CONTROL_TYPE_POPUP_SEL, .Offset = 2};
  BuildLegacyDevOrderOptions(Second);
  EXPECT_EQ(GetAdjacentLegacyDevice(Second, true), 0);

  const UINTN First = Second.Offset / 2 - 1;
  ChooseAt(First, 2, VARIABLE_INDEX_LEGACY_DEV_ORDER);
  ChooseAt(First + 1, DISABLED, VARIABLE_INDEX_LEGACY_DEV_ORDER);
  EXPECT_EQ(GetAdjacentLegacyDevice(Second, false), 0);
  EXPECT_EQ(ViewOf(GetBootOptionName(*FindBootOption(1))), u"USB 7 HDD");
  ChooseAt(0, 3);
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  Enumerate();
  EXPECT_EQ(StoredGroups(), Join({Group(BBS_CDROM, {3}), Group(BBS_HARDDISK, {2, 0, 1 | OFF})}));

  const Numbers Order = StoredOrder();
  EXPECT_EQ(LaunchBootOptionByNumber(3, Order), EFI_DEVICE_ERROR);
  EXPECT_THAT(gBoots, ElementsAre(Numbers{2, BARRED, 1, 0, UNRANKED}));

  // The group's second device is chosen in a menu; when it fails, the module gets a turn for each other device.
  gBoots.clear();
  LaunchBootEntry(1);
  EXPECT_EQ(gBoots, std::vector(3, Numbers{0, BARRED, 2, 1, UNRANKED}));
}

TEST(LegacyGroups, TheDefaultOrderIsMatchedGroupByGroup) {
  SetUpMachine(Join({Group(BBS_HARDDISK, {2, 1, 0}), Group(BBS_CDROM, {3})}));
  Enumerate();
  Bytes Default = Join({Group(BBS_CDROM, {3}), Group(BBS_HARDDISK, {2, 0, 1 | OFF})});
  ByteBuffer Mapped = MapDefaultLegacyDevOrder(Default);
  ApplyDefaultOrder(VARIABLE_INDEX_LEGACY_DEV_ORDER, Mapped.Span());
  EXPECT_EQ(BytesOfNumbers(CachedNumbers(VARIABLE_INDEX_LEGACY_DEV_ORDER)),
            Join({Group(BBS_HARDDISK, {2, 0, DISABLED}), Group(BBS_CDROM, {3})}));

  // A group of built-in disks is no default for one that starts with a USB disk.
  Default = Join({Group(BBS_HARDDISK, {0, 1, 2}), Group(BBS_CDROM, {3})});
  EXPECT_EQ(ToBytes(MapDefaultLegacyDevOrder(Default).Span()), StoredGroups());
  Default[4] = 40;
  EXPECT_TRUE(MapDefaultLegacyDevOrder(Default).Empty());
}

}  // namespace
