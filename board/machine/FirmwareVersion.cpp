// The record behind the driver's version line.

#include "platform/services/FirmwareVersion.h"

#include "BuildSettings.h"
#include "board/Services.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

constexpr CHAR8 VERSION_RECORD[] = "1.00." TOVU_FIRMWARE_VERSION ".2026";
static_assert(sizeof(VERSION_RECORD) == sizeof("0.00.0000.0000"), "TOVU_FIRMWARE_VERSION must have four digits");

EFI_STATUS EFIAPI GetRecord(UINTN Selector, const CHAR8** Data, UINTN* Size) {
  if (Selector != FIRMWARE_VERSION_RECORD) return EFI_NOT_FOUND;
  *Data = VERSION_RECORD;
  *Size = sizeof(VERSION_RECORD);
  return EFI_SUCCESS;
}

FIRMWARE_VERSION_INTERFACE gVersion{GetRecord};

}  // namespace

EFI_STATUS InstallFirmwareVersion() { return PublishProtocol(&gVersion); }

}  // namespace Board
