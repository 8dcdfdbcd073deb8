// Live facts about the machine that no form carries. The pages never touch the hardware themselves.
#pragma once

#include "platform/base/Pool.h"

enum class BOARD_VALUE {
  ProcessorMegahertz,
  BusTenthsOfMegahertz,
  CoreRatioThousandths,
  MemoryMegahertz,
  MemoryMegabytes,
  ProcessorCelsius,
  BoardCelsius,
  CoreMillivolts,
  MemoryMillivolts,
  Rail12VMillivolts,
  Rail5VMillivolts,
  Rail3V3Millivolts,
  CpuFanRpm,
  ChassisFan1Rpm,
  ChassisFan2Rpm,
};

enum class SYSTEM_INFO {
  BoardAndFirmware,
  ProcessorName,
  ProcessorClock,
  BusClock,
  CoreRatio,
  MemorySummary,
  MemoryClock,
  MemorySize,
  ProcessorTemperature,
  BoardTemperature,
  CoreVoltage,
  MemoryVoltage,
  Rail12V,
  Rail5V,
  Rail3V3,
  CpuFan,
  ChassisFan1,
  ChassisFan2,
};

// Once the variable cache is loaded: loads the fan settings and looks at the drives.
void InitBoardInfo();

// Both are 0 when the board has no source for the value.
UINT64 GetBoardValue(BOARD_VALUE Id);
UINT64 ReadRailMillivolts(const EFI_GUID& Rail);

// A reading that is out of its range is red. Raw receives the number behind a sensor's text. Null without memory, and
// when the board's settings are not in the variable cache.
PoolString GetSystemInfoText(SYSTEM_INFO Id, UINT64* Raw = nullptr);

// Whether a change of tab slides the form pages.
bool PageSlideEnabled();
