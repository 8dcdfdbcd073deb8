// Whatever an operating system leaves in the boot variables, enumerating, naming and saving stay inside them.
#include <cstdlib>

#include "engine/boot/devices/BootPaths.h"
#include "engine/boot/devices/DeviceNames.h"
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/variables/Save.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/services/BootVariables.h"
#include "platform/uefi/LegacyBios.h"
#include "tests/host/Machine.h"
#include "tests/support/BootOptions.h"

namespace {

BBS_TABLE gTable[4];
EFI_LEGACY_BIOS_PROTOCOL gLegacyBios{
    .GetBbsInfo = [](EFI_LEGACY_BIOS_PROTOCOL*, UINT16*, HDD_INFO**, UINT16* Count, BBS_TABLE** Table) EFIAPI {
      *Count = std::size(gTable);
      *Table = gTable;
      return EFI_SUCCESS;
    }};

constexpr struct {
  const CHAR16* Name;
  EFI_GUID Guid = EFI_GLOBAL_VARIABLE;
} VARIABLES[] = {{u"Boot0000"},
                 {u"Boot0001"},
                 {u"BootOrder"},
                 {u"LegacyDevOrder", LEGACY_DEV_ORDER_GUID},
                 {u"DisabledDevs", BOOT_MANAGER_GUID},
                 {u"Key0000"},
                 {u"Driver0000"},
                 {u"DriverOrder"}};

}  // namespace

// The input is a length byte and a value for each variable.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  if (!gTable[0].Controller) {
    gTable[0].Controller = Host::AddDrive().Handle;
    PublishProtocol(&gLegacyBios);
    Host::Enumerate();
  }
  Host::RunFor(Host::Milliseconds(1));  // or the reads of all inputs add up to what looks like one endless wait
  ByteReader Input{Data, Size};
  for (const auto& [Name, Guid] : VARIABLES) Host::PutVariable(Name, Guid, Input.Take(Input.U8()));
  Host::VariableWrites().clear();

  if (EFI_ERROR(EnumerateBootOptions()) || Host::StoredOrder().size() > gBootOptions.Size()) abort();
  RenameHardDiskBootOptions();
  for (const BOOT_OPTION_ENTRY& Option : gBootOptions) {
    DevicePathToDisplayString(Option.FilePath());
    FindDefaultBootFileVolume(Option.FilePath());
    GetBootOptionName(Option);
    IsLegacyGroupBootable(Option);
  }
  for (UINTN Index = 0; Index < GetBootEntryCount(); ++Index) {
    if (!GetBootEntryName(Index)) abort();
    IsBootEntryDisabled(Index, true, true);
  }
  SaveAllVariables();
  return 0;
}
