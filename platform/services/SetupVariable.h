// The board's settings: "Setup" and its small companions, edited by the board's forms and read by driver and board.
#pragma once

#include "platform/uefi/Base.h"

inline constexpr EFI_GUID SETUP_VARIABLE_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

enum class TUNING_MODE : UINT8 { PowerSaving, Normal, Optimal, Customized };
enum class CSM_SETTING : UINT8 { Auto, Enabled, Disabled };
enum class OPTION_ROM_POLICY : UINT8 { Ignore = 2, Legacy = 5, Uefi = 6 };
enum class BOOT_DEVICE_CONTROL : UINT8 { UefiAndLegacy, LegacyOnly, UefiOnly };
enum class FAST_BOOT_STORAGE : UINT8 { AllDevices, HardDrivesOnly, BootDriveOnly };
enum class MEMORY_PROFILE : UINT8 { Disabled, Profile1, Profile2 };

enum VOLTAGE_RAIL : UINT8 { RAIL_CORE, RAIL_SOC, RAIL_DRAM, RAIL_COUNT };
enum MEMORY_TIMING : UINT8 { TIMING_CL, TIMING_RCD_READ, TIMING_RCD_WRITE, TIMING_RP, TIMING_RAS, TIMING_COUNT };

// Read by the board alone. A 0 leaves the value to the board.
struct [[gnu::packed]] TUNING_SETTINGS {
  MEMORY_PROFILE MemoryProfile;
  UINT16 MemoryMegahertz;
  UINT16 RailMillivolts[RAIL_COUNT];
  UINT8 TimingClocks[TIMING_COUNT];
};

struct [[gnu::packed]] TPM_SETTINGS {
  UINT8 Policy[4];
  BOOLEAN Enabled;
  UINT8 Requests[4];
  BOOLEAN Absent;
  UINT8 Device[2];
  UINT8 Unused0[4];
  UINT8 Interface;
  UINT8 Unused1[2];
  UINT8 ActivePcrBanks[5];  // SHA-1, SHA-256, SHA-384, SHA-512, SM3
  UINT8 SupportedPcrBanks[5];
  UINT8 Unused2[2];
  BOOLEAN Selected;
};

struct [[gnu::packed]] LEGACY_POLICY {
  BOOT_DEVICE_CONTROL BootDevices;
  OPTION_ROM_POLICY Network;
  OPTION_ROM_POLICY Storage;
  OPTION_ROM_POLICY Video;
  OPTION_ROM_POLICY OtherDevices;
};

constexpr UINT8 ASSET_TAG_LENGTH = 16;

// What goes with the choice CSM_SETTING::Auto.
inline constexpr LEGACY_POLICY AUTOMATIC_LEGACY_POLICY{BOOT_DEVICE_CONTROL::UefiAndLegacy, OPTION_ROM_POLICY::Legacy,
                                                       OPTION_ROM_POLICY::Legacy, OPTION_ROM_POLICY::Ignore,
                                                       OPTION_ROM_POLICY::Legacy};

struct [[gnu::packed]] SETUP_DATA {
  static constexpr CHAR16 Name[] = u"Setup";
  static constexpr EFI_GUID Guid = SETUP_VARIABLE_GUID;

  BOOLEAN NumLock;
  UINT8 Unused0[3];
  BOOLEAN FastBoot;
  FAST_BOOT_STORAGE FastBootStorage;
  UINT8 Unused1[3];
  TPM_SETTINGS Tpm;
  UINT8 Unused2[23];
  TUNING_SETTINGS Tuning;
  UINT8 Unused3[185 - sizeof(TUNING_SETTINGS)];
  BOOLEAN HideSataPorts;  // exactly 1 hides the dashboard's drive list
  UINT8 Unused4[112];
  UINT8 NoticeCode;  // with NoticeEnabled 1, a code of 11 asks for the CMOS-failure notice on a fast boot
  BOOLEAN NoticeEnabled;
  CHAR16 AssetTag[ASSET_TAG_LENGTH];  // not terminated when it is full
  UINT8 Unused5[70 - sizeof AssetTag];
  CSM_SETTING CsmChoice;  // what the user chose
  CSM_SETTING Csm;        // what follows from it; never Auto
  UINT8 Unused6[4];
  LEGACY_POLICY LegacyPolicy;
  UINT8 Unused7[3];
  BOOLEAN StartInDashboard;
  TUNING_MODE TuningMode;
  BOOLEAN NoPageSlide;
  UINT8 Unused8;
};
static_assert(sizeof(SETUP_DATA) == 452);
static_assert(offsetof(SETUP_DATA, FastBoot) == 4 && offsetof(SETUP_DATA, Tpm.Enabled) == 13 &&
              offsetof(SETUP_DATA, Tpm.Absent) == 18 && offsetof(SETUP_DATA, Tpm.Selected) == 40 &&
              offsetof(SETUP_DATA, HideSataPorts) == 249 && offsetof(SETUP_DATA, NoticeCode) == 362 &&
              offsetof(SETUP_DATA, CsmChoice) == 434 && offsetof(SETUP_DATA, LegacyPolicy) == 440 &&
              offsetof(SETUP_DATA, StartInDashboard) == 448);

struct SETUP_LED_DATA {
  static constexpr CHAR16 Name[] = u"SetupLedData";
  static constexpr EFI_GUID Guid = SETUP_VARIABLE_GUID;

  BOOLEAN LightingOn;
  UINT8 Unused[2];
  BOOLEAN StandbyLightingOn;
};
static_assert(sizeof(SETUP_LED_DATA) == 4);

// The two switches that a tuning mode sets.
struct OVERCLOCKING_SETTINGS {
  static constexpr CHAR16 Name[] = u"VARSTORE_OCMR_SETTINGS_NAME";
  static constexpr EFI_GUID Guid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

  UINT8 Unused0[9];
  BOOLEAN Boost;
  UINT8 Unused1[4];
  BOOLEAN Eco;
};
static_assert(offsetof(OVERCLOCKING_SETTINGS, Eco) == 14);

struct NETWORK_STACK_SETTINGS {
  static constexpr CHAR16 Name[] = u"NetworkStackVar";
  static constexpr EFI_GUID Guid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;

  BOOLEAN Enabled;
  UINT8 Unused[7];
};
