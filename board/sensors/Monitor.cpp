// Simulated sensors. The processor warms with its voltage and a load that comes and goes, and its fan cools it.

#include "board/Services.h"
#include "board/sensors/Fans.h"
#include "board/sensors/Machine.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

// Temperatures are in tenths of a degree.
constexpr INT32 ROOM_TEMPERATURE = 240;
constexpr INT32 LOAD_PERCENT[] = {55, 60, 70, 95, 100, 80, 60, 50, 45, 50, 75, 85, 65, 55, 50, 45, 60};
constexpr INT32 RPM_OF_STILL_AIR = 700;  // the cooling that the heat sink gives by itself
constexpr INT32 HEAT_PER_MILLIVOLT = 6;
constexpr INT32 SETTLING_STEPS = 3;
constexpr INT32 BOARD_SHARE_PERCENT = 40;

INT32 gProcessorTemperature = 420;

UINT32 ProcessorCelsius() { return gProcessorTemperature / 10; }

// Time passes for the model only when it is looked at: each reading is one step.
void StepProcessorTemperature() {
  static UINTN Step;
  const INT32 Heat =
      LOAD_PERCENT[Step++ % std::size(LOAD_PERCENT)] * RunningAt().RailMillivolts[RAIL_CORE] * HEAT_PER_MILLIVOLT;
  const INT32 Settled = ROOM_TEMPERATURE + Heat / (RPM_OF_STILL_AIR + FanRpm(FAN_CPU, ProcessorCelsius()));
  gProcessorTemperature += (Settled - gProcessorTemperature) / SETTLING_STEPS;
}

// No reading stands quite still: up to three thousandths either way.
UINT64 WithRipple(UINT64 Value) {
  static UINT64 Readings;
  return Value * (997 + ++Readings * 3 % 7) / 1000;
}

EFI_STATUS EFIAPI GetTemperature(SENSOR Sensor, UINT64* Value) {
  if (Sensor == SENSOR::ProcessorTemperature) {
    StepProcessorTemperature();
    *Value = gProcessorTemperature;
  } else if (Sensor == SENSOR::BoardTemperature) {
    *Value = ROOM_TEMPERATURE + (gProcessorTemperature - ROOM_TEMPERATURE) * BOARD_SHARE_PERCENT / 100;
  } else {
    return EFI_NOT_FOUND;
  }
  return EFI_SUCCESS;
}

template <VOLTAGE_RAIL Rail>
EFI_STATUS EFIAPI GetRail(UINT64* Millivolts) {
  *Millivolts = WithRipple(RunningAt().RailMillivolts[Rail]);
  return EFI_SUCCESS;
}

EFI_STATUS Answer(UINT64* Value, UINT64 Steady) {
  *Value = WithRipple(Steady);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetVoltage(SENSOR Sensor, UINT64* Value) {
  switch (Sensor) {
    case SENSOR::CoreVoltage: return GetRail<RAIL_CORE>(Value);
    case SENSOR::Rail3V3: return Answer(Value, 3312);
    case SENSOR::Rail5V: return Answer(Value, 5040);
    case SENSOR::Rail12V: return Answer(Value, 12096);
    default: return EFI_NOT_FOUND;
  }
}

EFI_STATUS EFIAPI GetFanSpeed(SENSOR Sensor, UINT64* Value) {
  switch (Sensor) {
    case SENSOR::CpuFan: return Answer(Value, FanRpm(FAN_CPU, ProcessorCelsius()));
    case SENSOR::ChassisFan1: return Answer(Value, FanRpm(FAN_CHASSIS_1, ProcessorCelsius()));
    case SENSOR::ChassisFan2: return Answer(Value, FanRpm(FAN_CHASSIS_2, ProcessorCelsius()));
    default: return EFI_NOT_FOUND;
  }
}

HARDWARE_MONITOR_PROTOCOL gMonitor{GetTemperature, GetVoltage, GetFanSpeed};
RAIL_VOLTAGE_PROTOCOL gCore{GetRail<RAIL_CORE>}, gSoc{GetRail<RAIL_SOC>}, gMemory{GetRail<RAIL_DRAM>};

}  // namespace

EFI_STATUS InstallMonitor() {
  RETURN_IF_ERROR(PublishProtocol(&gCore, RAIL_VOLTAGE_PROTOCOL::Core));
  RETURN_IF_ERROR(PublishProtocol(&gSoc, RAIL_VOLTAGE_PROTOCOL::Soc));
  RETURN_IF_ERROR(PublishProtocol(&gMemory, RAIL_VOLTAGE_PROTOCOL::Memory));
  return PublishProtocol(&gMonitor);
}

}  // namespace Board
