// From an image in memory to the reset, on the flash page:
//
//   CapsuleFlashDriver Driver{Image};
//   if (AcceptCapsule(Driver) && Ask(STR_FLASH_QUESTION, DescribeCapsule(Driver.Info()).Get())) FlashAndReset(Driver);
#pragma once

#include "update/capsule/FlashDriver.h"

// Starts the capsule's driver and shows what the capsule is, or tells why it is refused.
bool AcceptCapsule(CapsuleFlashDriver& Driver);
// The same for a capsule that was fetched as the release Version of this board: any other is refused as improper.
bool AcceptRelease(CapsuleFlashDriver& Driver, UINT64 Version);

// The model, version and date, for the question.
PoolString DescribeCapsule(const FLASH_SERVICE_INFO& Info);

// Returns only after a failure, which it has reported.
void FlashAndReset(CapsuleFlashDriver& Driver);

// The same without any question, for the capsule that an earlier boot left in memory. Since nobody sees which version
// that is, one older than the running firmware is refused.
void FlashFromCapsuleHob();

[[noreturn]] void ResetAfterFlash();
