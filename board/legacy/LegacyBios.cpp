// A simulated compatibility module with two hard disks and an optical drive. It starts nothing: a legacy boot logs the
// devices in the order in which they would be tried, and fails.

#include "platform/uefi/LegacyBios.h"

#include "board/Services.h"
#include "board/boot/BootOptions.h"
#include "board/machine/Log.h"
#include "platform/base/DevicePath.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/AtaIdentity.h"
#include "platform/services/BootVariables.h"
#include "platform/services/SetupVariable.h"
#include "platform/uefi/DevicePathNodes.h"

namespace Board {
namespace {

// As on a real module, the table starts with the floppy drive, and master and slave of each channel follow.
enum BBS_INDEX : UINT16 { NO_FLOPPY, FIRST_DISK, SECOND_DISK, OPTICAL_DRIVE, ENTRY_COUNT };

constexpr EFI_GUID CONTROLLER_GUID = "58C3E7A1-0B94-4D26-A8F5-3E61D92C70B4"_guid;
constexpr UINT16 SATA_FIRST_GENERATION = 0x02;

// Packed, because a device path is read as nodes that follow each other without gaps. AddDrive
// installs a pointer into gPaths, so the paths have to be static.
struct [[gnu::packed]] DrivePath {
  VENDOR_DEVICE_PATH Controller{{HARDWARE_DEVICE_PATH, HW_VENDOR_DP, sizeof(VENDOR_DEVICE_PATH)}, CONTROLLER_GUID};
  ATAPI_DEVICE_PATH Drive{{MESSAGING_DEVICE_PATH, MSG_ATAPI_DP, sizeof(ATAPI_DEVICE_PATH)}};
  EFI_DEVICE_PATH_PROTOCOL End = END_DEVICE_PATH;
};

struct [[gnu::packed]] GroupPath {
  BBS_BBS_DEVICE_PATH Group;
  EFI_DEVICE_PATH_PROTOCOL End = END_DEVICE_PATH;
};

// The starting value of LegacyDevOrder: groups one behind the other, each with its type, its
// length and its table indexes. The length counts its own two bytes too, so two disks make 3 * 2 =
// 6 and one optical drive makes 4.
constexpr struct [[gnu::packed]] {
  LEGACY_GROUP_HEADER Disks{BBS_HARDDISK, 3 * sizeof(UINT16)};
  UINT16 DiskIndexes[2] = {FIRST_DISK, SECOND_DISK};
  LEGACY_GROUP_HEADER OpticalDrives{BBS_CDROM, 2 * sizeof(UINT16)};
  UINT16 OpticalIndex = OPTICAL_DRIVE;
} FIRST_ORDER;

// GetBbsInfo hands out these arrays themselves, not copies. Priorities that a caller writes into
// the table are those that LegacyBoot reads.
BBS_TABLE gTable[ENTRY_COUNT];
HDD_INFO gChannels[2];
DrivePath gPaths[ENTRY_COUNT];

EFI_STATUS EFIAPI GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL*, UINT16* ChannelCount, HDD_INFO** Channels, UINT16* EntryCount,
                             BBS_TABLE** Table) {
  *ChannelCount = std::size(gChannels);
  *Channels = gChannels;
  *EntryCount = ENTRY_COUNT;
  *Table = gTable;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LegacyBoot(EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, UINT32, void*) {
  CHAR8 Order[ENTRY_COUNT];
  UINTN Count = 0;
  // Collects the indexes by rising priority. If entry 2 has priority 0, entry 3 has 1 and entry 1
  // has 2, the log shows "231". Ignored and unprioritized entries carry values beyond the range
  // and drop out, and equal priorities keep the table's order. An entry matches at most one
  // priority, so Order cannot overflow.
  for (UINT16 Priority = 0; Priority < ENTRY_COUNT; ++Priority) {
    for (UINT16 Index = 0; Index < ENTRY_COUNT; ++Index) {
      if (gTable[Index].BootPriority == Priority) Order[Count++] = '0' + Index;
    }
  }
  Log("legacy boot of entries ", std::string_view{Order, Count});
  return EFI_DEVICE_ERROR;
}

EFI_LEGACY_BIOS_PROTOCOL gLegacyBios{.LegacyBoot = LegacyBoot, .GetBbsInfo = GetBbsInfo};

EFI_STATUS AddDrive(BBS_INDEX Index, BBS_DEVICE_TYPE Type) {
  ATAPI_DEVICE_PATH& Node = gPaths[Index].Drive;
  // Two drives to a channel, counted from the first disk: index 1 is primary master, 2 is primary
  // slave and 3 is secondary master. The floppy's index must not come here, as it lies before the
  // first disk.
  Node.PrimarySecondary = (Index - FIRST_DISK) / 2;
  Node.SlaveMaster = (Index - FIRST_DISK) % 2;
  // The drive's identify data sits at the same channel and position as its path node names, so a
  // reader can get from one to the other.
  gChannels[Node.PrimarySecondary].IdentifyDrive[Node.SlaveMaster][ATA_WORD_SATA_CAPABILITIES] = SATA_FIRST_GENERATION;

  EFI_HANDLE Handle = nullptr;
  // A null handle asks for a new one, which the table entry then needs as its controller.
  RETURN_IF_ERROR(InstallProtocol(Handle, &gPaths[Index].Controller.Header));
  gTable[Index] = {.BootPriority = BBS_UNPRIORITIZED_ENTRY, .DeviceType = Type, .Controller = Handle};
  return EFI_SUCCESS;
}

void OfferGroup(const CHAR16* Description, BBS_DEVICE_TYPE Type, bool Offered) {
  const GroupPath Path{{{BBS_DEVICE_PATH, BBS_BBS_DP, sizeof(BBS_BBS_DEVICE_PATH)}, Type}};
  OfferBootOption(Description, &Path.Group.Header, Offered);
}

}  // namespace

EFI_STATUS InstallLegacyBios() {
  const auto Setup = ReadNvramValue<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid);
  // Unreadable setup data counts as a disabled module.
  const bool Enabled = Setup && Setup->Csm == CSM_SETTING::Enabled;
  const bool BootsDrives = Enabled && Setup->LegacyPolicy.Storage == OPTION_ROM_POLICY::Legacy;
  // Both groups are passed on even when they are not offered, so the call must stay ahead of the
  // early return.
  OfferGroup(u"Hard Drive", BBS_HARDDISK, BootsDrives);
  OfferGroup(u"CD/DVD Drive", BBS_CDROM, BootsDrives);
  if (!BootsDrives) return EFI_SUCCESS;

  gTable[NO_FLOPPY].BootPriority = BBS_IGNORE_ENTRY;
  RETURN_IF_ERROR(AddDrive(FIRST_DISK, BBS_HARDDISK));
  RETURN_IF_ERROR(AddDrive(SECOND_DISK, BBS_HARDDISK));
  RETURN_IF_ERROR(AddDrive(OPTICAL_DRIVE, BBS_CDROM));
  // Written only if there is none yet, so an order that was saved earlier survives the next start.
  if (ReadNvramVariable(u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID).Empty())
    RETURN_IF_ERROR(WriteNvramValue(u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID, VARIABLE_NV_BS_RT, FIRST_ORDER));
  // Published last, when the table, the channels and the order are complete for whoever finds the
  // protocol.
  return PublishProtocol(&gLegacyBios);
}

}  // namespace Board
