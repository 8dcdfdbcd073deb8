// The record behind the driver's version line.

#include "platform/services/FirmwareVersion.h"

#include "board/Services.h"
#include "platform/base/Protocol.h"
#include "platform/services/FirmwareIdentity.h"

namespace Board {
namespace {

// Handed out as one run of 15 characters, so the order of the fields is the format. With version
// 05 and 12 and the year 2024 it reads "1.00.0512.2024" and a closing null.
struct {
  CHAR8 Release[5] = {'1', '.', '0', '0', '.'};
  CHAR8 VersionMajor[2];
  CHAR8 VersionMinor[2];
  CHAR8 Dot = '.';
  CHAR8 Year[sizeof "0000"];
} gRecord;

EFI_STATUS EFIAPI GetRecord(UINTN Selector, const CHAR8** Data, UINTN* Size) {
  if (Selector != FIRMWARE_VERSION_RECORD) return EFI_NOT_FOUND;
  *Data = gRecord.Release;
  *Size = sizeof gRecord;
  return EFI_SUCCESS;
}

FIRMWARE_VERSION_INTERFACE gVersion{GetRecord};

}  // namespace

EFI_STATUS InstallFirmwareVersion() {
  const FIRMWARE_IDENTITY Firmware = RunningFirmware();
  memcpy(gRecord.VersionMajor, Firmware.VersionMajor, sizeof gRecord.VersionMajor);
  memcpy(gRecord.VersionMinor, Firmware.VersionMinor, sizeof gRecord.VersionMinor);
  // Takes the last five characters of the date, which are the year and its closing null, so the
  // date must end with a four-digit year.
  memcpy(gRecord.Year, std::end(Firmware.Date) - sizeof gRecord.Year, sizeof gRecord.Year);
  return PublishProtocol(&gVersion);
}

}  // namespace Board
