// The protocols through which a board tells of its processor, its memory and its sensors.
#pragma once

#include "platform/uefi/Base.h"

struct PROCESSOR_INFORMATION_PROTOCOL {
  static constexpr EFI_GUID Guid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  UINT32 ProcessorMegahertz;
  UINT32 BusTenthsOfMegahertz;
  UINT32 CoreRatioThousandths;
  UINT32 MemoryMegahertz;
  UINT32 MemoryMegabytes;
};

struct PROCESSOR_DESCRIPTION {
  UINT64 Reserved[2];
  const CHAR8* BrandString;
};

struct PROCESSOR_DESCRIPTION_PROTOCOL {
  static constexpr EFI_GUID Guid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  // The board keeps the record.
  EFI_STATUS(EFIAPI* GetDescription)(const PROCESSOR_DESCRIPTION** Description);
};

enum class PLATFORM_ITEM : UINT32 { TemperatureOffset = 0x8290, ProcessorType = 0x83B0 };
constexpr UINT8 PROCESSOR_TYPE_MASK = 0x0F;

struct PLATFORM_ITEMS_PROTOCOL {
  static constexpr EFI_GUID Guid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  void* Reserved0;
  EFI_STATUS(EFIAPI* ReadByte)(PLATFORM_ITEMS_PROTOCOL* This, PLATFORM_ITEM Item, UINT8* Value);
  void* Reserved1[2];
  // Succeeds when the temperature offset may be read.
  EFI_STATUS(EFIAPI* CheckReady)(PLATFORM_ITEMS_PROTOCOL* This);
};

constexpr UINT8 NO_ROOT_PORT = 0xFF;

struct BOARD_CONFIGURATION {
  UINT8 Reserved[29];
  UINT8 ChipsetRootPort;  // an index into the processor's twenty root ports
};

struct BOARD_CONFIGURATION_PROTOCOL {
  static constexpr EFI_GUID Guid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  void* Reserved[3];
  const BOARD_CONFIGURATION* Configuration;
};

enum class SENSOR : UINT16 {
  ProcessorTemperature = 2515,
  BoardTemperature = 2517,
  CpuFan = 2519,
  ChassisFan1 = 2521,
  ChassisFan2 = 2523,
  CoreVoltage = 2525,
  Rail3V3 = 2527,
  Rail5V = 2529,
  Rail12V = 2531,
};

struct HARDWARE_MONITOR_PROTOCOL {
  static constexpr EFI_GUID Guid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;
  using Reader = EFI_STATUS(EFIAPI*)(SENSOR Sensor, UINT64* Value);

  Reader GetTemperature;  // in tenths of a degree Celsius
  Reader GetVoltage;      // in millivolts
  Reader GetFanSpeed;     // in RPM
};

// Each rail has a GUID of its own.
struct RAIL_VOLTAGE_PROTOCOL {
  static constexpr EFI_GUID Core = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
  static constexpr EFI_GUID Soc = "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid;
  static constexpr EFI_GUID Memory = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;

  EFI_STATUS(EFIAPI* GetMillivolts)(UINT64* Millivolts);
};

struct MEMORY_MODULE {
  CHAR16 Description[52];
  UINT64 Megabytes;
  UINT64 Megahertz;
};
static_assert(offsetof(MEMORY_MODULE, Megabytes) == 104);

struct MEMORY_MODULES_PROTOCOL {
  static constexpr EFI_GUID Guid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  EFI_STATUS(EFIAPI* GetModule)(UINT8 Slot, MEMORY_MODULE* Module);
};

enum : UINT8 { MEMORY_PROFILE_1_SUPPORTED = 1, MEMORY_PROFILE_2_SUPPORTED = 2 };
constexpr UINT8 NO_MEMORY_PROFILE = 0xFF;

// An index counts the supported profiles; the one after them turns profiles off.
struct MEMORY_PROFILE_PROTOCOL {
  static constexpr EFI_GUID Guid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;

  UINT8(EFIAPI* GetSupport)();
  EFI_STATUS(EFIAPI* SetProfile)(UINT8 Index);
  EFI_STATUS(EFIAPI* GetCurrent)(UINT8* Index);
  CHAR16 ProfileName[64];  // of the active one
};
