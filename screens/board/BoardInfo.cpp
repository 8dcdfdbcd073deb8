/*
 * Reads clocks, temperatures, voltages and fan speeds from firmware protocols and turns them into
 * display texts. GetBoardValue picks the protocol field or sensor for an id; GetSystemInfoText
 * calls it through a small lambda and hands the number to a formatter that adds the unit and, for
 * sensors, a colour escape. No reading is stored here, so a repeated call asks the protocols
 * again. A failed read becomes 0 and travels on as a number.
 */
#include "screens/board/BoardInfo.h"

#include "engine/board/BoardSetup.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/BoardInformation.h"
#include "platform/services/FanVariables.h"
#include "platform/services/FirmwareIdentity.h"
#include "screens/board/Connectors.h"
#include "screens/board/InfoText.h"
#include "screens/board/TuningMode.h"
#include "screens/fans/FanSettings.h"

namespace {

constexpr UINTN BRAND_LINE_LENGTH = 37;
constexpr UINT64 RPM_PER_LIMIT_STEP = 100;

struct SAFE_RANGE {
  UINT64 Lowest, Highest;

  // Both ends belong to the range: with {4500, 5500}, 4500 and 5500 stay uncoloured, while 4499
  // and 5501 turn red.
  const CHAR16* ColorOf(UINT64 Value) const { return Value < Lowest || Value > Highest ? ESCAPE_RED : u""; }
};

UINT64 ReadProcessor(UINT32 PROCESSOR_INFORMATION_PROTOCOL::*Field) {
  const auto* Information = Locate<PROCESSOR_INFORMATION_PROTOCOL>();
  return Information ? Information->*Field : 0;
}

UINT64 ReadSensor(HARDWARE_MONITOR_PROTOCOL::Reader HARDWARE_MONITOR_PROTOCOL::*Read, SENSOR Sensor) {
  const auto* Monitor = Locate<HARDWARE_MONITOR_PROTOCOL>();
  UINT64 Value = 0;
  // Value counts only when the reader reports success, so whatever a failing reader leaves in it
  // is dropped for 0.
  return Monitor && !EFI_ERROR((Monitor->*Read)(Sensor, &Value)) ? Value : 0;
}

PoolString BoardText() {
  const FIRMWARE_IDENTITY Firmware = RunningFirmware();
  return FormatInfoText(u"%a    BIOS Ver. %a%a", Firmware.Model, Firmware.VersionMajor, Firmware.VersionMinor);
}

PoolString BrandText() {
  const auto* Processor = Locate<PROCESSOR_DESCRIPTION_PROTOCOL>();
  const PROCESSOR_DESCRIPTION* Description = nullptr;
  if (!Processor || EFI_ERROR(Processor->GetDescription(&Description)) || !Description) return FormatInfoText(u" ");

  PoolString Text = FormatInfoText(u"%a", Description->BrandString);
  const TextView Brand = ViewOf(Text);
  // The search runs backwards from index 37, so the first line keeps at most 37 characters. The
  // blank is overwritten in place, which leaves the length as it was. A longer name without a
  // blank that early stays on one line.
  const UINTN Blank = Brand.rfind(u' ', BRAND_LINE_LENGTH);
  if (Brand.size() > BRAND_LINE_LENGTH && Blank != TextView::npos) Text[Blank] = u'\n';
  return Text;
}

PoolString RatioText(UINT64 Thousandths) {
  UINT64 Decimals = Thousandths % 1000, Digits = 3;
  // Whole ratios have to leave here: with Decimals at 0 the loop below would never end.
  if (Decimals == 0) return FormatInfoText(u"%dx", Thousandths / 1000);
  // Drops trailing zeros and counts the digits left, which become the padded width. 36250 gives 25
  // with two digits, so 36.25x; 36050 gives 5 with two digits, so 36.05x and not 36.5x.
  for (; Decimals % 10 == 0; --Digits) Decimals /= 10;
  return FormatInfoText(u"%d.%0*dx", Thousandths / 1000, Digits, Decimals);
}

PoolString TenthsOfMegahertzText(UINT64 Tenths) { return FormatInfoText(u"%d.%d MHz", Tenths / 10, Tenths % 10); }

PoolString VoltageText(UINT64 Millivolts, SAFE_RANGE Range) {
  return FormatInfoText(u"%s%d.%03d V", Range.ColorOf(Millivolts), Millivolts / 1000, Millivolts % 1000);
}

PoolString TemperatureText(UINT64 Celsius, SAFE_RANGE Range) {
  return FormatInfoText(u"%s%d\u00B0C", Range.ColorOf(Celsius), Celsius);
}

PoolString FanSpeedText(UINT64 Rpm, const FAN_SETTINGS& Fan) {
  // A stopped fan and a sensor that cannot be read both arrive as 0 and look the same here.
  if (Rpm == 0) return FormatInfoText(u"%s%s", ESCAPE_GREY, NOT_AVAILABLE);
  // A limit of 0 switches the warning off. A limit of 2 gives (2 + 1) * 100, so 300 RPM is red and
  // 301 RPM is not.
  const bool IsTooSlow = Fan.SpeedLowLimit != 0 && Rpm <= (Fan.SpeedLowLimit + 1) * RPM_PER_LIMIT_STEP;
  return FormatInfoText(u"%s%d RPM", IsTooSlow ? ESCAPE_RED : u"", Rpm);
}

}  // namespace

void InitBoardInfo() {
  LoadFanSettings();
  BuildPortTexts();
}

UINT64 ReadRailMillivolts(const EFI_GUID& Rail) {
  const auto* Protocol = Locate<RAIL_VOLTAGE_PROTOCOL>(Rail);
  UINT64 Millivolts = 0;
  return Protocol && !EFI_ERROR(Protocol->GetMillivolts(&Millivolts)) ? Millivolts : 0;
}

UINT64 GetBoardValue(BOARD_VALUE Id) {
  using Processor = PROCESSOR_INFORMATION_PROTOCOL;
  using Monitor = HARDWARE_MONITOR_PROTOCOL;
  using enum BOARD_VALUE;
  switch (Id) {
    case ProcessorMegahertz: return ReadProcessor(&Processor::ProcessorMegahertz);
    case BusTenthsOfMegahertz: return ReadProcessor(&Processor::BusTenthsOfMegahertz);
    case CoreRatioThousandths: return ReadProcessor(&Processor::CoreRatioThousandths);
    case MemoryMegahertz: return ReadProcessor(&Processor::MemoryMegahertz);
    case MemoryMegabytes: return ReadProcessor(&Processor::MemoryMegabytes);
    // The sensor counts in tenths of a degree, and the division cuts off the rest: 456 becomes 45.
    case ProcessorCelsius: return ReadSensor(&Monitor::GetTemperature, SENSOR::ProcessorTemperature) / 10;
    case BoardCelsius: return ReadSensor(&Monitor::GetTemperature, SENSOR::BoardTemperature) / 10;
    case CoreMillivolts: return ReadSensor(&Monitor::GetVoltage, SENSOR::CoreVoltage);
    case MemoryMillivolts: return ReadRailMillivolts(RAIL_VOLTAGE_PROTOCOL::Memory);
    case Rail12VMillivolts: return ReadSensor(&Monitor::GetVoltage, SENSOR::Rail12V);
    case Rail5VMillivolts: return ReadSensor(&Monitor::GetVoltage, SENSOR::Rail5V);
    case Rail3V3Millivolts: return ReadSensor(&Monitor::GetVoltage, SENSOR::Rail3V3);
    case CpuFanRpm: return ReadSensor(&Monitor::GetFanSpeed, SENSOR::CpuFan);
    case ChassisFan1Rpm: return ReadSensor(&Monitor::GetFanSpeed, SENSOR::ChassisFan1);
    case ChassisFan2Rpm: return ReadSensor(&Monitor::GetFanSpeed, SENSOR::ChassisFan2);
  }
  return 0;
}

PoolString GetSystemInfoText(SYSTEM_INFO Id, UINT64* Raw) {
  const auto* Airvane = FindCachedVariable<AIRVANE_DATA>();
  // The setup data is tested for presence alone, while the other variable also supplies the fan
  // limits below. Raw stays untouched on this way out.
  if (!Airvane || !FindCachedVariable<SETUP_DATA>()) return nullptr;

  const auto Read = [Raw](BOARD_VALUE Which) {
    const UINT64 Value = GetBoardValue(Which);
    if (Raw) *Raw = Value;
    return Value;
  };
  using enum BOARD_VALUE;
  using enum SYSTEM_INFO;
  switch (Id) {
    case BoardAndFirmware: return BoardText();
    case ProcessorName: return BrandText();
    case ProcessorClock: return FormatInfoText(u"%d MHz", Read(ProcessorMegahertz));
    case BusClock: return TenthsOfMegahertzText(Read(BusTenthsOfMegahertz));
    case CoreRatio: return RatioText(Read(CoreRatioThousandths));
    case MemorySummary: return FormatInfoText(u"%d MB (DDR4 %dMHz)", Read(MemoryMegabytes), Read(MemoryMegahertz));
    case MemoryClock: return FormatInfoText(u"%d MHz", Read(MemoryMegahertz));
    case MemorySize: return FormatInfoText(u"%d MB", Read(MemoryMegabytes));
    // 84 is the last value without red. As the range starts at 0, a failed read stays uncoloured
    // here, whereas on the 12 V, 5 V and 3.3 V rails 0 lies below the range and turns red.
    case ProcessorTemperature: return TemperatureText(Read(ProcessorCelsius), {0, 84});
    case BoardTemperature: return TemperatureText(Read(BoardCelsius), {0, 59});
    case CoreVoltage: return VoltageText(Read(CoreMillivolts), {0, 1630});
    case MemoryVoltage: return VoltageText(Read(MemoryMillivolts), {0, 2000});
    case Rail12V: return VoltageText(Read(Rail12VMillivolts), {10800, 13200});
    case Rail5V: return VoltageText(Read(Rail5VMillivolts), {4500, 5500});
    case Rail3V3: return VoltageText(Read(Rail3V3Millivolts), {2970, 3630});
    case CpuFan: return FanSpeedText(Read(CpuFanRpm), Airvane->Fans[FAN_CPU]);
    case ChassisFan1: return FanSpeedText(Read(ChassisFan1Rpm), Airvane->Fans[FAN_CHASSIS_1]);
    case ChassisFan2: return FanSpeedText(Read(ChassisFan2Rpm), Airvane->Fans[FAN_CHASSIS_2]);
  }
  return nullptr;
}

bool PageSlideEnabled() {
  const auto* Setup = FindCachedVariable<SETUP_DATA>();
  // The stored option is a negative, hence the inversion; without setup data nothing slides.
  return Setup && !Setup->NoPageSlide;
}
