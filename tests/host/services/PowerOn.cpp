// The system table, and the services too small for a file of their own.
#include <zlib.h>

#include <vector>

#include "tests/host/Screen.h"
#include "tests/host/services/Services.h"

// Fresh pool memory is never zero, and an abort shows its stack.
extern "C" const char* __asan_default_options() { return "max_malloc_fill_size=1048576:handle_abort=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace Host {
namespace {

// The major version fills the upper half and the minor version the lower half, so 2.70 becomes
// 0x20046.
constexpr UINT32 UEFI_REVISION = 2 << 16 | 70;
constexpr UINT64 SYSTEM_TABLE_SIGNATURE = 0x5453595320494249;
constexpr UINT64 BOOT_SERVICES_SIGNATURE = 0x56524553544F4F42;
constexpr UINT64 RUNTIME_SERVICES_SIGNATURE = 0x56524553544E5552;

// One zeroed instance lives behind The, so the pointers and slots stay null until PowerOn and the
// installers fill them.
struct Tables {
  EFI_SYSTEM_TABLE System;
  EFI_BOOT_SERVICES Boot;
  EFI_RUNTIME_SERVICES Runtime;
  std::vector<EFI_CONFIGURATION_TABLE> Configuration;
  UINT64 MonotonicCount;
};

// The old entry for a GUID goes before a new one is added, so a GUID has at most one entry. A null
// Table only removes, and gives EFI_NOT_FOUND when there was nothing to remove.
EFI_STATUS EFIAPI InstallConfigurationTable(const EFI_GUID* Guid, void* Table) {
  if (!Guid) return EFI_INVALID_PARAMETER;
  auto& Entries = The<Tables>().Configuration;
  const bool Existed = std::erase_if(Entries, [&](const auto& Entry) { return Entry.VendorGuid == *Guid; }) > 0;
  if (Table) Entries.push_back({*Guid, Table});
  // Growing the vector can move its storage, so the system table needs the new address and count
  // after each change.
  gST->ConfigurationTable = Entries.data();
  gST->NumberOfTableEntries = Entries.size();
  return Table || Existed ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI CalculateCrc32(const void* Data, UINTN Size, UINT32* Crc) {
  if (!Data || Size == 0 || !Crc) return EFI_INVALID_PARAMETER;
  *Crc = crc32_z(0, static_cast<const Bytef*>(Data), Size);
  return EFI_SUCCESS;
}

// Started code yields to the test after every time slice of a stall, because the wait goes through
// Advance.
EFI_STATUS EFIAPI Stall(UINTN Microseconds) {
  Advance(Microseconds);
  return EFI_SUCCESS;
}

// Gives the count before it rises, so the first caller gets 0.
EFI_STATUS EFIAPI GetNextMonotonicCount(UINT64* Count) {
  *Count = The<Tables>().MonotonicCount++;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetWatchdogTimer(UINTN, UINT64, UINTN, const CHAR16*) { return EFI_SUCCESS; }
// The two ranges may overlap, hence memmove and not memcpy.
void EFIAPI CopyMem(void* Destination, const void* Source, UINTN Length) { memmove(Destination, Source, Length); }
void EFIAPI SetMem(void* Buffer, UINTN Size, UINT8 Value) { memset(Buffer, Value, Size); }
void EFIAPI ResetSystem(EFI_RESET_TYPE Type, EFI_STATUS, UINTN, const void*) { ResetMachine(Type); }

template <class Table>
void Seal(Table& Services, UINT64 Signature) {
  // The braces leave the checksum field zero, and the checksum has to be taken over the table in
  // that state. It is written only once the sum is complete.
  Services.Hdr = {Signature, UEFI_REVISION, sizeof(Table)};
  CalculateCrc32(&Services, sizeof(Table), &Services.Hdr.CRC32);
}

void FillServiceTables(EFI_BOOT_SERVICES& Boot, EFI_RUNTIME_SERVICES& Runtime) {
  Boot.InstallConfigurationTable = InstallConfigurationTable;
  Boot.CalculateCrc32 = CalculateCrc32;
  Boot.Stall = Stall;
  Boot.GetNextMonotonicCount = GetNextMonotonicCount;
  Boot.SetWatchdogTimer = SetWatchdogTimer;
  Boot.CopyMem = CopyMem;
  Boot.SetMem = SetMem;
  Runtime.ResetSystem = ResetSystem;
  InstallMemoryServices(Boot);
  InstallEventServices(Boot);
  InstallHandleServices(Boot);
  InstallImageServices(Boot);
  InstallVariableServices(Runtime);
  InstallTimeServices(Runtime);
}

}  // namespace

// A second call finds BootServices set and returns at once, so everything below happens once in a
// process.
void PowerOn() {
  Tables& Firmware = The<Tables>();
  if (Firmware.System.BootServices) return;
  Firmware.System.FirmwareVendor = u"Host firmware";
  Firmware.System.BootServices = &Firmware.Boot;
  Firmware.System.RuntimeServices = &Firmware.Runtime;
  FillServiceTables(Firmware.Boot, Firmware.Runtime);
  RecordSystemTable(nullptr, &Firmware.System);
  gImageHandle = AddOwnImage();

  InstallRegisters();
  InstallHiiDatabase();
  InstallHiiStrings();
  InstallHiiFont();
  InstallConfigRouting();
  InstallVolumes();
  InstallCollation();
  InstallPathText();
  InstallReports();
  ConnectConsoles();

  // Sealing comes last. The installers above still fill in the tables, such as the console handles
  // and protocols that InstallTextConsole sets through gST, and the checksums have to cover those
  // values.
  Seal(Firmware.Boot, BOOT_SERVICES_SIGNATURE);
  Seal(Firmware.Runtime, RUNTIME_SERVICES_SIGNATURE);
  Seal(Firmware.System, SYSTEM_TABLE_SIGNATURE);
}

void* NewOpaqueValue() {
  static UINTN Last = 0x5A5A'0000'0000;
  // Adds before it returns, so the start value itself is not given out. With an alignment of 16,
  // the first value is 0x5A5A00000010 and the next 0x5A5A00000020.
  return reinterpret_cast<void*>(Last += alignof(std::max_align_t));
}

}  // namespace Host
