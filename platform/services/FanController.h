// The fan controller: its registers, and how a curve is put into them. Driver and board both program it.
//
// Below its start temperature a fan gets the start duty. From there the duty rises along one or two straight segments,
// and from the top temperature on it is full.
#pragma once

#include "platform/services/FanRecord.h"

struct FAN_REGISTER_PROTOCOL {
  static constexpr EFI_GUID Guid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* Reserved[4];
  EFI_STATUS(EFIAPI* Read)(UINT8 Bank, UINT8 Register, UINT8* Value);
  EFI_STATUS(EFIAPI* Write)(UINT8 Bank, UINT8 Register, UINT8 Value);
};

struct FAN_REGISTER {
  UINT8 Bank;
  UINT8 First;   // the CPU fan's
  UINT8 Stride;  // from fan to fan

  constexpr UINT8 Of(FAN_HEADER Fan) const { return First + Stride * Fan; }
};

constexpr FAN_REGISTER FAN_STROBE{0, 0x0A, 0};
constexpr FAN_REGISTER FAN_AUTOMATIC{0, 0x15, 1};
constexpr FAN_REGISTER FAN_STOP_TEMPERATURE{0, 0x60, 8};
constexpr FAN_REGISTER FAN_START_TEMPERATURE{0, 0x61, 8};
constexpr FAN_REGISTER FAN_TOP_TEMPERATURE{0, 0x62, 8};
constexpr FAN_REGISTER FAN_START_DUTY{0, 0x63, 8};
constexpr FAN_REGISTER FAN_SLOPE{0, 0x64, 8};
constexpr FAN_REGISTER FAN_MIDDLE_TEMPERATURE{2, 0x10, 16};
constexpr FAN_REGISTER FAN_ADDED_SLOPE{2, 0x11, 16};

// In the strobe, the automatic register and the added slope: on. As the stop temperature: the fan never stops.
constexpr UINT8 FAN_FLAG = 0x80;
// A slope is in eighths of a duty step for each degree.
constexpr UINT8 FAN_SLOPE_MASK = 0x7F;
constexpr INT32 FAN_SLOPE_UNIT = 8;

// Too steep a rise, a fall, and a span that is not positive all give the steepest slope.
UINT8 EncodeSlope(INT32 DutyRise, INT32 TemperatureSpan);

// Programs the record's curve for that profile. Does nothing on a board without the register protocol.
void ProgramFan(const FanRecord& Record, FAN_PROFILE Profile, bool FanOff);

// Connects a chassis header to the PWM or the DC drive. The CPU fan's header has no switch.
void SetFanHeaderMode(FAN_HEADER Fan, FAN_DRIVE Drive);
