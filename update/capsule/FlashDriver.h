// Checks a capsule, and has it written by the flash driver that came with it.
#pragma once

#include <optional>

#include "platform/base/Text.h"
#include "platform/base/Vector.h"
#include "platform/services/FlashService.h"

enum class CAPSULE_VERDICT {
  Accepted,
  NotFirmware,  // it has no flash driver that starts
  NotProper,    // it is not for this board, or not authentic
};

// While this lives the capsule's flash service may stand in for the resident one, which is put back afterwards.
class CapsuleFlashDriver {
 public:
  explicit CapsuleFlashDriver(ByteView Image) : Capsule(Image) {}
  CapsuleFlashDriver(const CapsuleFlashDriver&) = delete;
  ~CapsuleFlashDriver();

  // Nothing of the capsule runs unless the resident service accepts it.
  CAPSULE_VERDICT LoadCapsuleFlashDriver();

  // The rest is for an accepted capsule.
  const FLASH_SERVICE_INFO& Info() const { return *Service->Info; }
  // As the index and the pages number it: "16" and "08" are 1608. Nothing when the service gives other than digits.
  std::optional<UINT64> Version() const;
  // For the running firmware's model, and of this version.
  bool IsRelease(UINT64 Wanted) const;

  // Progress is called again and again, with a percentage. After a failure ErrorText says why.
  EFI_STATUS FlashCapsule(void (*Progress)(UINT32 Percent), PoolString& ErrorText);

 private:
  EFI_STATUS StartDriver(ByteView Code);

  const ByteView Capsule;
  Vector<FLASH_SERVICE_PROTOCOL*> Displaced;
  FLASH_SERVICE_PROTOCOL* Service = nullptr;
};

// The running firmware's, however many capsules have been checked since.
const CHAR16* GetRunningModel();
// Numbered as a capsule's version is.
std::optional<UINT64> GetRunningVersion();

// Tells the console that the keyboard must not interrupt what follows, and drops the keys that are waiting.
void LockConsoleForFlash(bool ExtendedVerification);
