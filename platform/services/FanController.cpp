#include "platform/services/FanController.h"

#include <algorithm>

#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"

namespace {

// Settings of the controller that the curves do not use, and that are therefore cleared.
constexpr FAN_REGISTER UNUSED_WITH_SLOPE{0, 0x65, 8};
constexpr FAN_REGISTER UNUSED_WITH_MIDDLE{2, 0x13, 16};
constexpr FAN_REGISTER UNUSED_SEGMENTS[] = {{2, 0x15, 16}, {2, 0x19, 16}};

constexpr UINT64 HEADER_PWM_SELECT = 0xFEC30000;
constexpr UINT64 HEADER_PWM_INHIBIT = 0xFEC30008;
constexpr UINT32 HEADER_BITS[FAN_COUNT] = {0, 1 << 3, 1 << 4};

struct CURVE_POINT {
  UINT8 Temperature, Duty;
};

CURVE_POINT PointOf(const FAN_CURVE& Curve, UINTN Index) {
  return {static_cast<UINT8>(Curve.Temperature[Index]), static_cast<UINT8>(Curve.Duty[Index])};
}

CURVE_POINT FullDutyAt(const FAN_CURVE& Curve, UINTN Index) { return {PointOf(Curve, Index).Temperature, FULL_DUTY}; }

UINT8 SlopeBetween(CURVE_POINT From, CURVE_POINT To) {
  return EncodeSlope(To.Duty - From.Duty, To.Temperature - From.Temperature);
}

class FanRegisters {
 public:
  FanRegisters(const FAN_REGISTER_PROTOCOL& Protocol, FAN_HEADER Header) : Access(Protocol), Fan(Header) {}

  void Write(FAN_REGISTER Register, UINT8 Value) const { Access.Write(Register.Bank, Register.Of(Fan), Value); }

  void ProgramFanFullSpeed() const {
    Write(FAN_STOP_TEMPERATURE, FAN_FLAG);
    Write(FAN_START_DUTY, FULL_DUTY);
    WriteAddedSlope(0);
  }

  void ProgramFanCurve2(CURVE_POINT Start, CURVE_POINT Top) const {
    Write(FAN_STOP_TEMPERATURE, FAN_FLAG);
    WriteFirstSegment(Start, Top, SlopeBetween(Start, Top));
    Write(UNUSED_WITH_SLOPE, 0);
    WriteAddedSlope(0);
    EnableFanAuto();
  }

  void ProgramFanCurve3(CURVE_POINT Start, CURVE_POINT Middle, CURVE_POINT Top) const {
    const UINT8 Slope = SlopeBetween(Start, Middle);
    Write(FAN_ADDED_SLOPE, 0);
    Write(FAN_STOP_TEMPERATURE, FAN_FLAG);
    WriteFirstSegment(Start, Top, Slope);
    Write(UNUSED_WITH_SLOPE, 0);
    WriteSecondSegment(Middle, SlopeBetween(Middle, Top) - Slope);
    EnableFanAuto();
  }

  // The controller can only add to a slope, so a curve that flattens is run as one straight line.
  void ProgramFanCurve5(CURVE_POINT Start, CURVE_POINT Middle, CURVE_POINT Top) const {
    UINT8 First = SlopeBetween(Start, Middle), Second = SlopeBetween(Middle, Top);
    if (First > Second && Top.Temperature > Start.Temperature) First = Second = SlopeBetween(Start, Top);
    Write(FAN_ADDED_SLOPE, 0);
    WriteFirstSegment(Start, Top, (Read(FAN_SLOPE) & ~FAN_SLOPE_MASK) | First);
    WriteSecondSegment(Middle, Second - First);
    EnableFanAuto();
  }

 private:
  UINT8 Read(FAN_REGISTER Register) const {
    UINT8 Value = 0;
    Access.Read(Register.Bank, Register.Of(Fan), &Value);
    return Value;
  }

  void WriteFirstSegment(CURVE_POINT Start, CURVE_POINT Top, UINT8 Slope) const {
    Write(FAN_START_TEMPERATURE, Start.Temperature);
    Write(FAN_TOP_TEMPERATURE, Top.Temperature);
    Write(FAN_START_DUTY, Start.Duty);
    Write(FAN_SLOPE, Slope);
  }

  void WriteSecondSegment(CURVE_POINT Middle, UINT8 AddedSlope) const {
    Write(FAN_MIDDLE_TEMPERATURE, Middle.Temperature);
    Write(UNUSED_WITH_MIDDLE, 0);
    WriteAddedSlope(AddedSlope | FAN_FLAG);
  }

  void WriteAddedSlope(UINT8 Value) const {
    Write(FAN_ADDED_SLOPE, Value);
    for (const FAN_REGISTER Register : UNUSED_SEGMENTS) Write(Register, 0);
  }

  void EnableFanAuto() const {
    Write(FAN_AUTOMATIC, Read(FAN_AUTOMATIC) | FAN_FLAG);
    Write(FAN_STROBE, Read(FAN_STROBE) | FAN_FLAG);
    Write(FAN_STROBE, Read(FAN_STROBE) & ~FAN_FLAG);
  }

  const FAN_REGISTER_PROTOCOL& Access;
  const FAN_HEADER Fan;
};

}  // namespace

UINT8 EncodeSlope(INT32 DutyRise, INT32 TemperatureSpan) {
  if (TemperatureSpan <= 0 || DutyRise < 0) return FAN_SLOPE_MASK;
  return std::min<INT32>(DutyRise * FAN_SLOPE_UNIT / TemperatureSpan, FAN_SLOPE_MASK);
}

void ProgramFan(const FanRecord& Record, FAN_PROFILE Profile, bool FanOff) {
  const auto* Access = Locate<FAN_REGISTER_PROTOCOL>();
  if (!Access) return;
  const FanRegisters Registers{*Access, Record.GetHeader()};
  const FAN_CURVE& Curve = Record.GetCurve(Profile);

  if (Profile == FAN_PROFILE::FullSpeed) {
    Registers.ProgramFanFullSpeed();
  } else if (Profile == FAN_PROFILE::Manual) {
    Registers.ProgramFanCurve5(PointOf(Curve, 1), PointOf(Curve, 2), PointOf(Curve, 3));
    Registers.Write(FAN_STOP_TEMPERATURE, FanOff ? PointOf(Curve, 1).Temperature : FAN_FLAG);
  } else if (Record.ControlType == FAN_CONTROL_TYPE::Pwm) {
    Registers.ProgramFanCurve2(PointOf(Curve, 0), FullDutyAt(Curve, 1));
  } else {
    Registers.ProgramFanCurve3(PointOf(Curve, 0), PointOf(Curve, 1), FullDutyAt(Curve, 2));
  }
}

void SetFanHeaderMode(FAN_HEADER Fan, FAN_DRIVE Drive) {
  const UINT32 Bit = HEADER_BITS[Fan];
  if (Bit == 0) return;
  const UINT32 Selected = MmioRead32(HEADER_PWM_SELECT);
  MmioWrite32(HEADER_PWM_SELECT, Drive == FAN_DRIVE_PWM ? Selected | Bit : Selected & ~Bit);
  if (Drive == FAN_DRIVE_PWM) MmioWrite32(HEADER_PWM_INHIBIT, MmioRead32(HEADER_PWM_INHIBIT) & ~Bit);
}
