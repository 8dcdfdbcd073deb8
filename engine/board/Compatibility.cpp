#include "engine/board/Compatibility.h"

#include "engine/board/BoardSetup.h"
#include "platform/base/Event.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/BootVariables.h"
#include "platform/services/LegacyRegion.h"
#include "platform/services/SecureBoot.h"
#include "platform/services/SetupDefaults.h"
#include "platform/services/SetupVariable.h"

namespace {

constexpr EFI_GUID ACPI_20_TABLE_GUID = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr EFI_GUID ACPI_10_TABLE_GUID = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr EFI_GUID SMBIOS_TABLE_GUID = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;

constexpr UINTN ROOT_POINTER_REVISION_OFFSET = 15;
constexpr UINTN ROOT_POINTER_10_SIZE = 20, ROOT_POINTER_20_SIZE = 36;
constexpr UINTN SMBIOS_ENTRY_POINT_SIZE = 31;
constexpr CHAR8 UEFI_FIRMWARE_MARK[] = "IFE$";
constexpr UINTN SEARCH_STEP = 16;

constexpr UINT32 MSR_SYSTEM_CONFIGURATION = 0xC0010010;
constexpr UINT64 FIXED_RANGE_DRAM_CONTROL = 3 << 18;  // enabled, and open to changes
constexpr UINT32 LEGACY_REGION_MTRRS[] = {0x26E, 0x26F, 0x26C, 0x26D};
constexpr UINT64 READ_AND_WRITE_DRAM = 0x1818181818181818;

// The shadow RAM behind 0xE0000 to 0xFFFFF can be written for as long as this exists.
class [[nodiscard]] WritableShadowRam {
 public:
  WritableShadowRam() {
    ForEachRange([](UINT32 Register, UINT64& Value) {
      Value = ReadMsr(Register);
      WriteMsr(Register, READ_AND_WRITE_DRAM);
    });
  }
  ~WritableShadowRam() {
    ForEachRange([](UINT32 Register, UINT64& Value) { WriteMsr(Register, Value); });
  }

 private:
  void ForEachRange(void (*Visit)(UINT32 Register, UINT64& Saved)) {
    const UINT64 Configuration = ReadMsr(MSR_SYSTEM_CONFIGURATION);
    WriteMsr(MSR_SYSTEM_CONFIGURATION, Configuration | FIXED_RANGE_DRAM_CONTROL);
    for (UINTN Index = 0; Index < std::size(Saved); ++Index) Visit(LEGACY_REGION_MTRRS[Index], Saved[Index]);
    WriteMsr(MSR_SYSTEM_CONFIGURATION, Configuration);
  }

  UINT64 Saved[std::size(LEGACY_REGION_MTRRS)] = {};
};

LEGACY_REGION_PLACE gRootPointerCopy;

ScopedEvent gSaveWatch;
CSM_SETTING gCsmAtSetupStart;
bool gCsmIsForced;

std::optional<CSM_SETTING> ReadStoredCsm() {
  const auto Setup = ReadNvramValue<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid);
  return Setup ? std::optional{Setup->Csm} : std::nullopt;
}

// Runs at every save: the user can save, stay in setup and choose again.
void EFIAPI ApplyCsmPolicyOnSave(EFI_EVENT, void*) {
  SETUP_DATA* Setup = FindCachedVariable<SETUP_DATA>();
  if (!Setup) return;
  if (Setup->CsmChoice != CSM_SETTING::Auto) {
    Setup->Csm = Setup->CsmChoice;
  } else {
    const auto* SecureBoot = FindCachedVariable<SECURE_BOOT_SETUP>();
    Setup->Csm =
        SecureBoot && SecureBoot->Selected == 1 && !gCsmIsForced ? CSM_SETTING::Disabled : CSM_SETTING::Enabled;
    Setup->LegacyPolicy = AUTOMATIC_LEGACY_POLICY;
  }

  // The default orders were taken while there were no legacy devices.
  if (gCsmAtSetupStart == CSM_SETTING::Disabled && Setup->Csm == CSM_SETTING::Enabled) {
    WriteNvramVariable(u"DefaultBootOrder", DEFAULT_BOOT_ORDER_GUID, 0, {});
    WriteNvramVariable(u"DefaultLegacyDevOrder", DEFAULT_LEGACY_DEV_ORDER_GUID, 0, {});
  }
}

// Empty when the system has no ACPI tables.
ByteView FindAcpiRootPointer() {
  for (const EFI_GUID& Guid : {ACPI_20_TABLE_GUID, ACPI_10_TABLE_GUID}) {
    if (const auto* Pointer = static_cast<const UINT8*>(GetConfigurationTableByGuid(Guid)))
      return {Pointer, Pointer[ROOT_POINTER_REVISION_OFFSET] == 0 ? ROOT_POINTER_10_SIZE : ROOT_POINTER_20_SIZE};
  }
  return {};
}

}  // namespace

void WatchCsmPolicyOnSave() {
  WriteNvramVariable(u"VgaNotFoundFlag", SETUP_VARIABLE_GUID, 0, {});
  gCsmAtSetupStart = ReadStoredCsm().value_or(CSM_SETTING::Enabled);
  gCsmIsForced = ReadNvramValue<UINT8>(u"ForceCsmEnable", SETUP_VARIABLE_GUID).has_value();
  gSaveWatch.WatchProtocol(BEFORE_SAVE_SIGNAL, ApplyCsmPolicyOnSave);
}

void CopyTablesToLegacyRegion() {
  const ByteView RootPointer = FindAcpiRootPointer();
  const auto* Region = Locate<LEGACY_REGION_PROTOCOL>();
  if (RootPointer.empty() || !Region || ReadNvramValue<UINT8>(Region->FilledFlagName, Region->Guid)) return;

  LEGACY_REGION_PLACE Unneeded;
  Region->Place(RootPointer.data(), SEARCH_STEP, RootPointer.size(), &gRootPointerCopy);
  Region->Place(UEFI_FIRMWARE_MARK, SEARCH_STEP, sizeof UEFI_FIRMWARE_MARK, &Unneeded);
  if (const void* Smbios = GetConfigurationTableByGuid(SMBIOS_TABLE_GUID))
    Region->Place(Smbios, SEARCH_STEP, SMBIOS_ENTRY_POINT_SIZE, &Unneeded);
}

void ClearLegacyRegionTables() {
  if (!gRootPointerCopy.Address || ReadStoredCsm() != CSM_SETTING::Enabled) return;
  const WritableShadowRam Writable;
  WipeBytes(gRootPointerCopy.Address, gRootPointerCopy.Size);
}
