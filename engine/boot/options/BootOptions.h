// The engine's picture of the Boot#### and Driver#### variables.
#pragma once

#include "platform/base/Text.h"
#include "platform/base/Vector.h"
#include "platform/uefi/DevicePath.h"
#include "platform/uefi/LoadOption.h"

struct BBS_DEVICE_ENTRY {
  UINT16 BbsIndex;
  CHAR16 Name[51];
};

struct BOOT_OPTION_ENTRY {
  UINT16 OptionNumber = 0;
  UINT32 Attributes = 0;
  PoolString Description;
  ByteBuffer FilePathList;  // one or more paths, each well formed
  ByteBuffer OptionalData;
  UINTN LegacyDevOrderOffset = 0;       // of a legacy group: where it lies in LegacyDevOrder
  Vector<BBS_DEVICE_ENTRY> BbsDevices;  // of a legacy group

  const EFI_DEVICE_PATH_PROTOCOL* FilePath() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(FilePathList.Data());
  }
  bool IsActive() const { return Attributes & LOAD_OPTION_ACTIVE; }
  bool IsHidden() const { return Attributes & LOAD_OPTION_HIDDEN; }
  // Stands for all legacy devices of one BBS type.
  bool IsLegacyGroup() const { return FilePath()->Is(BBS_DEVICE_PATH, BBS_BBS_DP); }
  UINT16 BbsDeviceType() const { return reinterpret_cast<const BBS_BBS_DEVICE_PATH*>(FilePath())->DeviceType; }
};

// In the order in which the firmware names the variables.
extern Vector<BOOT_OPTION_ENTRY> gBootOptions;
extern Vector<BOOT_OPTION_ENTRY> gDriverOptions;

// Numbers that no option has: they stand for "disabled" in the cached orders.
extern UINT16 gBootOrderPlaceholder;
extern UINT16 gDriverOrderPlaceholder;

// The lists of the setup pages have no rows for hidden options.
constexpr bool gSkipHiddenBootOptions = true;

// Reads all boot, driver and hot-key options and rewrites the orders to match.
EFI_STATUS EnumerateBootOptions();

BOOT_OPTION_ENTRY* FindBootOption(UINT16 Number);
BOOT_OPTION_ENTRY* FindDriverOption(UINT16 Number);

// Null for a legacy group that the cached LegacyDevOrder lacks.
const CHAR16* GetBootOptionName(const BOOT_OPTION_ENTRY& Option);

// EFI_COMPROMISED_DATA for a value that overruns itself.
EFI_STATUS ParseLoadOption(ByteView Value, BOOT_OPTION_ENTRY& Option);

// Take the option out of the lists and the cached order; its variable goes at the next save. EFI_NOT_FOUND for an
// unknown number, EFI_UNSUPPORTED for a legacy group.
EFI_STATUS DeleteBootOption(UINT16 Number);
EFI_STATUS DeleteDriverOption(UINT16 Number);

// Takes back the deletions that were not saved.
void RestoreDeletedOptions();
