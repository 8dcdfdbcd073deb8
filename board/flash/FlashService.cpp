// The flash service. The board has it resident, and each capsule brings the same code as a driver.

#include "platform/services/FlashService.h"

#include "board/Services.h"
#include "board/flash/FlashChip.h"
#include "board/flash/SignedCapsule.h"
#include "board/machine/Log.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

// The text fields of gInfo point into this record, so overwriting it changes what clients read:
// first the running firmware, later the last capsule that passed Check.
FIRMWARE_IDENTITY gDescribed;
UINT32 gOptions;  // this board has only one way to flash
UINT32 gSectorsLeft;

FLASH_SERVICE_INFO gInfo{
    .VersionMajor = gDescribed.VersionMajor,
    .VersionMinor = gDescribed.VersionMinor,
    .Date = gDescribed.Date,
    .Options = &gOptions,
    .Counter = &gSectorsLeft,
    .Model = gDescribed.Model,
    .ErrorText = "",
};

ByteView BytesOfCapsule(const void* Capsule) {
  return BytesAt(Capsule, static_cast<const EFI_CAPSULE_HEADER*>(Capsule)->CapsuleImageSize);
}

// Keeps the pointer itself, so Reason must outlive the call, as the literals passed here do.
UINTN Fail(const CHAR8* Reason) {
  Log("flash service: ", Reason);
  gInfo.ErrorText = Reason;
  return EFI_ABORTED;
}

// Success also fills the shared state: 150000 bytes give (150000 + 65535) / 65536 = 3 sectors. A
// rejected capsule leaves identity and count as they were.
UINTN EFIAPI Check(const void* Capsule, void(EFIAPI*)(), UINTN) {
  const ByteView Bytes = BytesOfCapsule(Capsule);
  const auto Verified = VerifyCapsule(Bytes);
  if (!Verified) return Fail("The capsule is not signed for this board.");
  gDescribed = Verified->Identity;
  gSectorsLeft = FlashChip::SectorsFor(Bytes.size());
  return EFI_SUCCESS;
}

UINTN EFIAPI Flash(const void* Capsule, void(EFIAPI* Progress)(), UINTN Mode) {
  // Checking again keeps an unverified capsule off the chip and sets gSectorsLeft for the loop.
  RETURN_IF_ERROR(Check(Capsule, Progress, Mode));
  const auto Chip = FlashChip::Find();
  if (!Chip) return Fail("The flash chip does not answer.");
  if (gSectorsLeft > Chip->SectorCount()) return Fail("The image is larger than the flash chip.");

  // With 3 sectors the offsets are 0, 65536 and 131072. The view passed on runs to the end of the
  // capsule, not of the sector.
  for (UINTN Sector = 0; gSectorsLeft > 0; ++Sector) {
    if (EFI_ERROR(Chip->WriteSector(Sector, BytesOfCapsule(Capsule).subspan(Sector * FlashChip::SECTOR_SIZE))))
      return Fail("The flash chip could not be written.");
    // Counted down before Progress, so the callback finds the new number through gInfo.
    Log("flash sectors left: ", --gSectorsLeft);
    Progress();
  }
  return EFI_SUCCESS;
}

FLASH_SERVICE_PROTOCOL gService{.Info = &gInfo, .Flash = Flash, .Check = Check};

}  // namespace

EFI_STATUS InstallFlashService() {
  gDescribed = RunningFirmware();
  return PublishProtocol(&gService);
}

}  // namespace Board
