// The three fans as the settings describe them, and the operations that change one.
#pragma once

#include "platform/services/FanRecord.h"

// Each fan's record for the drive that it is on. They are also the interface of the fan-record protocol.
extern FanRecord (&gFanRecords)[FAN_COUNT];

// Makes the records anew from the variables, and publishes them. False when the board has no fan settings.
bool LoadFanSettings();

// Switches the header, and gives the fan the record of that drive.
void SelectFanControlType(FAN_HEADER Fan, FAN_CONTROL_TYPE Type);

// Goes into the variable cache and into the fan controller at once. Only the manual profile reads Curve and FanOff.
void ApplyFanProfile(FAN_HEADER Fan, FAN_PROFILE Profile, const FAN_CURVE& Curve, FAN_CONTROL_TYPE Type, bool FanOff);

// The board has written the calibration variables when this returns.
void RequestFanCalibration();

// Keeps the inner temperatures five degrees apart, from MinTemperature up to the highest allowed.
void ClampManualCurve(FAN_CURVE& Curve, UINT32 MinTemperature);
// Keeps the inner duties from falling to the right, from MinDuty up to full duty, as the chart keeps them: a point
// lowered below the one before takes that one down, and one raised above the next stays level with it.
void ClampManualDuties(FAN_CURVE& Curve, UINT32 MinDuty);

constexpr UINT32 DivideRounded(UINT32 Dividend, UINT32 Divisor) { return (2 * Dividend + Divisor) / (2 * Divisor); }
constexpr UINT32 PercentToDuty(UINT32 Percent) { return DivideRounded(Percent * FULL_DUTY, 100); }
constexpr UINT32 DutyToPercent(UINT32 Duty) { return DivideRounded(Duty * 100, FULL_DUTY); }
