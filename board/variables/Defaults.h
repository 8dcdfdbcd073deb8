// The values with which the board leaves the factory.
#pragma once

#include "platform/services/FanVariables.h"
#include "platform/services/SecureBoot.h"
#include "platform/services/SetupPassword.h"
#include "platform/services/SetupVariable.h"

namespace Board {

constexpr UINT16 DEFAULT_TIMEOUT_SECONDS = 3;
inline constexpr SETUP_PASSWORD_RECORD DEFAULT_PASSWORD_RECORD{.QuietBoot = QUIET_BOOT_SCALED_LOGO};

inline constexpr SETUP_DATA DEFAULT_SETUP{
    .NumLock = true,
    .Csm = CSM_SETTING::Enabled,
    .LegacyPolicy = AUTOMATIC_LEGACY_POLICY,
    .StartInDashboard = true,
    .TuningMode = TUNING_MODE::Normal,
};

inline constexpr SETUP_LED_DATA DEFAULT_LIGHTING{.LightingOn = true, .StandbyLightingOn = true};
inline constexpr OVERCLOCKING_SETTINGS DEFAULT_OVERCLOCKING{};
inline constexpr NETWORK_STACK_SETTINGS DEFAULT_NETWORK_STACK{};
inline constexpr SECURE_BOOT_SETUP DEFAULT_SECURE_BOOT{};

inline constexpr FAN_SETTINGS DEFAULT_FAN{
    .ControlMode = FAN_CONTROL_MODE::Auto,
    .Profile = FAN_PROFILE::Standard,
    .SpeedLowLimit = 1,
    .UpperTemperature = 70,
    .UpperDuty = 100,
    .MiddleTemperature = {50, 50},
    .MiddleDuty = {70, 70},
    .LowerTemperature = {30, 30},
    .LowerDuty = {60, 60},
};
inline constexpr AIRVANE_DATA DEFAULT_FANS{{DEFAULT_FAN, DEFAULT_FAN, DEFAULT_FAN}};

// The controller runs a DC fan along two segments and a PWM fan along one.
inline constexpr FAN_DEFAULT_CURVE DC_CURVE{{20, 45, 70, 100, 100}, {128, 166, 255, 255}};
inline constexpr FAN_DEFAULT_CURVE PWM_CURVE{{20, 70, 100, 100, 100}, {64, 255, 255, 255}};
inline constexpr AIRVANE_CONFIG FAN_CURVES{
    .Standard = {{DC_CURVE, PWM_CURVE}, {DC_CURVE, PWM_CURVE}, {DC_CURVE, PWM_CURVE}},
    .TurboDecrement = {{0, 10, 15, 0, 0}, {0, 15, 0, 0, 0}},
    .SilentIncrement = {{15, 10, 5, 0, 0}, {20, 5, 0, 0, 0}},
};

}  // namespace Board
