#include "board/sensors/Machine.h"

#include <algorithm>
#include <optional>

#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/ProcessorSocket.h"
#include "platform/uefi/Smbios.h"

namespace Board {
namespace {

// By MEMORY_PROFILE.
constexpr OperatingPoint PROFILES[] = {
    {2400, {1200, 1000, 1200}, {17, 17, 17, 17, 39}},
    {3200, {1200, 1100, 1350}, {16, 18, 18, 18, 38}},
    {3600, {1200, 1100, 1350}, {18, 22, 22, 22, 42}},
};
constexpr UINT16 BOOST_MILLIVOLTS = 1325, ECO_MILLIVOLTS = 1075;

// Calls Visit(Fields, Record) for each structure of T's type. What a short one lacks is zero in Fields.
template <class T, class Visitor>
void ForEachStructure(Visitor Visit) {
  const auto* Smbios = Locate<EFI_SMBIOS_PROTOCOL>();
  EFI_SMBIOS_HANDLE Handle = SMBIOS_HANDLE_PI_RESERVED;
  EFI_SMBIOS_TABLE_HEADER* Record;
  while (Smbios && !EFI_ERROR(Smbios->GetNext(Smbios, &Handle, &T::Type, &Record, nullptr))) {
    T Fields{};
    CopyBytes(WritableBytesOf(Fields), BytesAt(Record, Record->Length));
    Visit(Fields, *Record);
  }
}

const CHAR8* StringOf(const EFI_SMBIOS_TABLE_HEADER& Record, UINT8 Number) {
  const CHAR8* Text = Number == 0 ? "" : reinterpret_cast<const CHAR8*>(&Record) + Record.Length;
  while (--Number > 0 && *Text) Text += strlen(Text) + 1;
  return Text;
}

OperatingPoint ReadSettings() {
  const TUNING_SETTINGS Tuning =
      ReadNvramValue<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid).value_or(SETUP_DATA{}).Tuning;
  const auto Switches = ReadNvramValue<OVERCLOCKING_SETTINGS>(OVERCLOCKING_SETTINGS::Name, OVERCLOCKING_SETTINGS::Guid);
  const UINTN Profile = static_cast<UINTN>(Tuning.MemoryProfile);
  OperatingPoint Point = PROFILES[Profile < std::size(PROFILES) ? Profile : 0];
  if (Switches && Switches->Eco) Point.RailMillivolts[RAIL_CORE] = ECO_MILLIVOLTS;
  if (Switches && Switches->Boost) Point.RailMillivolts[RAIL_CORE] = BOOST_MILLIVOLTS;

  if (Tuning.MemoryMegahertz) Point.MemoryMegahertz = Tuning.MemoryMegahertz;
  for (UINTN Rail = 0; Rail < RAIL_COUNT; ++Rail) {
    if (Tuning.RailMillivolts[Rail]) Point.RailMillivolts[Rail] = Tuning.RailMillivolts[Rail];
  }
  for (UINTN Timing = 0; Timing < TIMING_COUNT; ++Timing) {
    if (Tuning.TimingClocks[Timing]) Point.TimingClocks[Timing] = Tuning.TimingClocks[Timing];
  }
  return Point;
}

}  // namespace

const CHAR8* ProcessorBrand() {
  static CPUID_RESULT Leaves[4];  // the last one ends the text
  for (UINT32 Leaf = 0; Leaf + 1 < std::size(Leaves); ++Leaf) Leaves[Leaf] = Cpuid(CPUID_BRAND_STRING + Leaf);
  auto* Brand = reinterpret_cast<CHAR8*>(Leaves);
  for (UINTN Length = strlen(Brand); Length > 0 && Brand[Length - 1] == ' '; --Length) Brand[Length - 1] = 0;
  while (*Brand == ' ') ++Brand;
  return Brand;
}

UINT32 ProcessorMegahertz() {
  UINT32 Fastest = 0;
  ForEachStructure<SMBIOS_PROCESSOR_INFORMATION>(
      [&](const auto& Processor, const auto&) { Fastest = std::max<UINT32>(Fastest, Processor.CurrentSpeed); });
  return Fastest;
}

std::array<MEMORY_MODULE, DIMM_SLOTS> InstalledModules() {
  std::array<MEMORY_MODULE, DIMM_SLOTS> Modules{};
  UINTN Found = 0;
  ForEachStructure<SMBIOS_MEMORY_DEVICE>([&](const SMBIOS_MEMORY_DEVICE& Device, const auto& Record) {
    if (Device.Size == 0 || (Device.Size & Device.SizeIsInKilobytes)) return;
    // A machine with more modules than the board has slots shows them added up.
    MEMORY_MODULE& Module = Modules[Found++ % DIMM_SLOTS];
    Module.Megabytes += Device.Size == Device.SizeIsExtended ? Device.ExtendedSize : Device.Size;
    CopyText(Module.Description, ViewOf(WidenAscii(StringOf(Record, Device.Manufacturer))));
  });
  return Modules;
}

const OperatingPoint& RunningAt() {
  static std::optional<OperatingPoint> Point;
  if (!Point) Point = ReadSettings();
  return *Point;
}

}  // namespace Board
