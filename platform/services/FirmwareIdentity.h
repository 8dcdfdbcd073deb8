// Which firmware this is. The record is a file of the firmware's volume, so that it changes with an update.
#pragma once

#include "platform/uefi/Base.h"

// Terminated ASCII texts. tools/pack_volume.py writes them.
struct FIRMWARE_IDENTITY {
  static constexpr EFI_GUID File = "6C0B93D2-E147-4A85-B36F-92D4A07E51C8"_guid;

  CHAR8 Model[31];
  CHAR8 VersionMajor[3];  // two digits each
  CHAR8 VersionMinor[3];
  CHAR8 Date[11];
};
static_assert(sizeof(FIRMWARE_IDENTITY) == 48);

// In a firmware without the record, the build settings.
FIRMWARE_IDENTITY RunningFirmware();
