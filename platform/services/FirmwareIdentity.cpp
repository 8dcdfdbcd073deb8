#include "platform/services/FirmwareIdentity.h"

#include "BuildSettings.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Firmware.h"

namespace {

constexpr CHAR8 VERSION[] = TOVU_FIRMWARE_VERSION;
static_assert(sizeof VERSION == sizeof "0000", "TOVU_FIRMWARE_VERSION must have four digits");

constexpr FIRMWARE_IDENTITY AS_BUILT{
    TOVU_BOARD_MODEL, {VERSION[0], VERSION[1]}, {VERSION[2], VERSION[3]}, TOVU_FIRMWARE_DATE};

}  // namespace

FIRMWARE_IDENTITY RunningFirmware() {
  ByteBuffer Record;
  ReadRawSectionFromVolumes(FIRMWARE_IDENTITY::File, Record);
  return Record.Size() == sizeof AS_BUILT ? ByteReader{Record.Span()}.Read<FIRMWARE_IDENTITY>() : AS_BUILT;
}
