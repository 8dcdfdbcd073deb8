// The board's update capsules, as tools/pack_capsule.py makes them: this header, a volume with the flash driver, the
// firmware's volume, and a signature of everything before it (ECDSA over P-256 with SHA-256).
#pragma once

#include <optional>

#include "platform/base/Bytes.h"
#include "platform/services/FirmwareIdentity.h"
#include "platform/services/FlashService.h"

namespace Board {

struct [[gnu::packed]] SIGNED_CAPSULE_HEADER {
  UPDATE_CAPSULE_HEADER Update;
  UINT16 Reserved;
  UINT32 FirmwareOffset;
  UINT32 FirmwareSize;
  FIRMWARE_IDENTITY Identity;
};
static_assert(sizeof(SIGNED_CAPSULE_HEADER) == 88);

struct VerifiedCapsule {
  FIRMWARE_IDENTITY Identity;
  ByteView Firmware;
};

// Nothing unless the capsule is whole, signed with the board's key and made for its model.
std::optional<VerifiedCapsule> VerifyCapsule(ByteView Capsule);

}  // namespace Board
