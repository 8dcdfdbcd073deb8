#include "board/sensors/Fans.h"

#include <algorithm>

#include "board/Services.h"
#include "board/machine/Log.h"
#include "platform/base/Event.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/FanController.h"

namespace Board {
namespace {

struct FanModel {
  UINT32 FullRpm;
  UINT8 LowestPercent;  // it stalls below
};

constexpr FanModel FANS[FAN_COUNT] = {{2400, 18}, {1600, 12}, {1300, 15}};
constexpr UINT8 BANK_COUNT = 3;
constexpr UINT32 LOGGED_CELSIUS = 45;

UINT8 gRegisters[BANK_COUNT][256];
ScopedEvent gRecordsPublished, gCalibrationRequested;
bool gIsProgrammed;

UINT32 Stored(FAN_REGISTER Register, FAN_HEADER Fan) { return gRegisters[Register.Bank][Register.Of(Fan)]; }

void LogCurve(FAN_HEADER Fan) {
  Log("fan ", Fan, ": ", Stored(FAN_START_TEMPERATURE, Fan), " ", Stored(FAN_TOP_TEMPERATURE, Fan), " ",
      Stored(FAN_START_DUTY, Fan), " ", Stored(FAN_SLOPE, Fan), " ", Stored(FAN_MIDDLE_TEMPERATURE, Fan), " ",
      Stored(FAN_ADDED_SLOPE, Fan), ", ", FanRpm(Fan, LOGGED_CELSIUS), " RPM at ", LOGGED_CELSIUS, " degrees");
}

EFI_STATUS EFIAPI ReadRegister(UINT8 Bank, UINT8 Register, UINT8* Value) {
  if (Bank >= BANK_COUNT) return EFI_INVALID_PARAMETER;
  *Value = gRegisters[Bank][Register];
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteRegister(UINT8 Bank, UINT8 Register, UINT8 Value) {
  if (Bank >= BANK_COUNT) return EFI_INVALID_PARAMETER;
  gRegisters[Bank][Register] = Value;
  for (const FAN_HEADER Fan : FAN_HEADERS) {
    if (Bank == FAN_AUTOMATIC.Bank && Register == FAN_AUTOMATIC.Of(Fan)) LogCurve(Fan);
  }
  return EFI_SUCCESS;
}

UINT32 DutyAt(FAN_HEADER Fan, UINT32 Celsius) {
  const auto Read = [Fan](FAN_REGISTER Register) { return Stored(Register, Fan); };
  if (Read(FAN_STOP_TEMPERATURE) != FAN_FLAG && Celsius < Read(FAN_STOP_TEMPERATURE)) return 0;
  if (!(Read(FAN_AUTOMATIC) & FAN_FLAG) || Celsius >= Read(FAN_TOP_TEMPERATURE)) return FULL_DUTY;

  const auto Above = [&](FAN_REGISTER Temperature) { return Celsius - std::min(Celsius, Read(Temperature)); };
  const UINT32 Start = Above(FAN_START_TEMPERATURE);
  const UINT32 Second = Read(FAN_ADDED_SLOPE) & FAN_FLAG ? std::min(Above(FAN_MIDDLE_TEMPERATURE), Start) : 0;
  const UINT32 Rise = (Start - Second) * (Read(FAN_SLOPE) & FAN_SLOPE_MASK) +
                      Second * ((Read(FAN_SLOPE) + Read(FAN_ADDED_SLOPE)) & FAN_SLOPE_MASK);
  return std::min(Read(FAN_START_DUTY) + Rise / FAN_SLOPE_UNIT, FULL_DUTY);
}

// The controller forgets its curves at a reset. The driver's first records are those of the stored settings.
void EFIAPI ProgramStoredCurves(EFI_EVENT, void*) {
  const auto* Records = Locate<FAN_RECORD_PROTOCOL>();
  if (!Records || std::exchange(gIsProgrammed, true)) return;
  for (const FanRecord& Record : Records->Fans) ProgramFan(Record, Record.Profile, Record.FanOff);
}

// Each fan is measured on the drive that it is on.
void EFIAPI Calibrate(EFI_EVENT, void*) {
  const auto* Records = Locate<FAN_RECORD_PROTOCOL>();
  if (!Records || !IsProtocolInstalled(FAN_CALIBRATION_REQUEST_GUID)) return;
  FAN_CALIBRATION_DATA Data;
  FAN_CALIBRATION_FLAGS Flags;
  for (UINTN Fan = 0; Fan < FAN_COUNT; ++Fan) {
    const bool IsPwm = Records->Fans[Fan].ControlType == FAN_CONTROL_TYPE::Pwm;
    Data.LowestPercent[Fan] = FANS[Fan].LowestPercent;
    Flags.Fans[Fan] = IsPwm ? FAN_CALIBRATED::AsPwm : FAN_CALIBRATED::AsDc;
  }
  EFI_STATUS Status = WriteNvramValue(Data.Name, Data.Guid, VARIABLE_NV_BS, Data);
  if (!EFI_ERROR(Status)) Status = WriteNvramValue(Flags.Name, Flags.Guid, VARIABLE_NV_BS, Flags);
  Log(EFI_ERROR(Status) ? "fan calibration failed" : "fans calibrated");
}

FAN_REGISTER_PROTOCOL gAccess{.Read = ReadRegister, .Write = WriteRegister};

}  // namespace

UINT32 FanRpm(FAN_HEADER Fan, UINT32 Celsius) {
  const UINT32 Duty = DutyAt(Fan, Celsius);
  return (Duty + 1) * 100 < FANS[Fan].LowestPercent * FULL_DUTY ? 0 : FANS[Fan].FullRpm * Duty / FULL_DUTY;
}

EFI_STATUS InstallFans() {
  RETURN_IF_ERROR(WriteNvramValue(FAN_FEATURES.Name, FAN_FEATURES.Guid, VARIABLE_BS, FAN_FEATURES));
  RETURN_IF_ERROR(gRecordsPublished.WatchProtocol(FAN_RECORD_PROTOCOL::Guid, ProgramStoredCurves));
  RETURN_IF_ERROR(gCalibrationRequested.WatchProtocol(FAN_CALIBRATION_REQUEST_GUID, Calibrate));
  return PublishProtocol(&gAccess);
}

}  // namespace Board
